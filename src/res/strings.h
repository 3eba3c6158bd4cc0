// The user-facing texts, names and fixed values of the program, in one place.
#pragma once

namespace zorvel::res {

inline constexpr char16_t kAppName[] = u"Zorvel";
inline constexpr char16_t kAppId[] = u"BRANTEX.ZORVEL.Ver302";
inline constexpr char16_t kRegistryCompany[] = u"BRANTEX,Inc.";
inline constexpr char16_t kProfileSection[] = u"Zorvel";
// The window rectangle's values in the profile section.
inline constexpr char16_t kProfileTop[] = u"TOP";
inline constexpr char16_t kProfileLeft[] = u"LEFT";
inline constexpr char16_t kProfileRight[] = u"RIGHT";
inline constexpr char16_t kProfileBottom[] = u"BOTTOM";
inline constexpr char16_t kHomeAddressFileName[] = u"root.addr";

inline constexpr char16_t kMsgModuleName[] = u"モジュール名に不具合があります。";
// String resource 100.
inline constexpr char16_t kMsgOleInitFailed[] =
    u"OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。";
inline constexpr char16_t kMsgDownloadFailed[] = u"ダウンロードに失敗しました。";
inline constexpr char16_t kMsgFolderCreateFailed[] = u"Cドライブのフォルダ作成に失敗しました。";
// Filled with the error code (decimal) and the client's description.
inline constexpr char16_t kMsgOpenUrlExceptionFormat[] =
    u"OpenURL 例外が発生しました。\r\nエラー: %d\r\n%s";
// %1 is replaced by the limit.
inline constexpr char16_t kMsgMaxCharsFormat[] = u"%1 文字以内で入力してください。";

inline constexpr char16_t kSysMenuAddressItem[] = u"アドレス指定";
inline constexpr unsigned kSysCommandAddress = 256;

inline constexpr char16_t kAboutCaption[] = u"バージョン情報 Zorvel";
inline constexpr char16_t kAboutVersionLine[] = u"Zorvel, Version 3.02";
inline constexpr char16_t kAboutSecondLine[] = u"Copyright (C) BRANTEX,Inc.";

inline constexpr char16_t kAddressDialogCaption[] = u"ROOT_ADDRESS";
inline constexpr char16_t kAddressDialogLabel[] = u"ホームページ・アドレス";
inline constexpr char16_t kCancelButton[] = u"キャンセル";
inline constexpr int kAddressMaxChars = 200;

}  // namespace zorvel::res

namespace zorvel::res {

// The application framework's own messages about document files.
inline constexpr char16_t kMsgOpenDocumentFailed[] = u"ドキュメントを開けませんでした。";
inline constexpr char16_t kMsgSaveDocumentFailed[] = u"ドキュメントを保存できませんでした。";

}  // namespace zorvel::res
