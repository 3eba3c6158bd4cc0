// The document string of resource 128: seven fields separated by line feeds.
#pragma once

namespace zorvel::res {

inline constexpr char16_t kDocumentString[] =
    u"Zorvel\n\nZorvel\nZorvel Files (*.zorvel)\n.zorvel\nZorvel.Document\nZorvel.Document";

// Its fields one by one, for a backend that registers them on its own.
inline constexpr char16_t kDocWindowTitle[] = u"Zorvel";
inline constexpr char16_t kDocNewFileName[] = u"Zorvel";
inline constexpr char16_t kDocFilterName[] = u"Zorvel Files (*.zorvel)";
inline constexpr char16_t kDocFilterExtension[] = u".zorvel";
inline constexpr char16_t kDocRegistryTypeId[] = u"Zorvel.Document";
inline constexpr char16_t kDocRegistryTypeName[] = u"Zorvel.Document";

}  // namespace zorvel::res
