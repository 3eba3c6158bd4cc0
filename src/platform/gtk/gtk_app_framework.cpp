// GTK3: the application framework on Linux (see gtk_app_framework.h).
#include "platform/gtk/gtk_app_framework.h"

#include "platform/gtk/gtk_app_icon.h"
#include "res/document_string.h"
#include "res/strings.h"

namespace zorvel::gtk {

GtkAppFramework::GtkAppFramework(std::vector<std::string> arguments, ISystem& system)
    : arguments_(std::move(arguments)), system_(system) {}

GtkAppFramework::~GtkAppFramework() {
  // The view and the frame go before the document, as they came after it.
  frame_.reset();
  frameEvents_.reset();
  document_.reset();
  if (pageSetup_ != nullptr) g_object_unref(pageSetup_);
  if (printSettings_ != nullptr) g_object_unref(printSettings_);
}

void GtkAppFramework::Run() {
  if (!frame_ || frame_->closed()) return;
  loopRunning_ = true;
  gtk_main();
  loopRunning_ = false;
}

void GtkAppFramework::InitCommonControls(std::uint32_t, std::uint32_t) {
  // GTK's widgets need no registration; the program's icon is set here once
  // for every window it opens.
  if (GdkPixbuf* icon = LoadAppIcon(64)) {
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
  }
}

void GtkAppFramework::EnableTaskbarInteraction(bool) {
  // One window, one taskbar entry: there are no per-document entries.
}

void GtkAppFramework::LoadStdProfileSettings(int) {
  // The desktop keeps recent files itself; the program keeps no list.
}

bool GtkAppFramework::AddDocTemplate(DocTemplate docTemplate) {
  if (!docTemplate.createDocument || !docTemplate.createFrame || !docTemplate.createView) {
    return false;
  }
  template_ = std::move(docTemplate);
  return true;
}

CommandLineInfo GtkAppFramework::ParseCommandLine() {
  CommandLineInfo info;
  for (const std::string& argument : arguments_) {
    if (argument.empty() || argument[0] == '-') continue;
    gchar* absolute = g_canonicalize_filename(argument.c_str(), nullptr);
    info.shellCommand = CommandLineInfo::ShellCommand::kFileOpen;
    info.fileName = FromUtf8(absolute);
    g_free(absolute);
    break;
  }
  return info;
}

void GtkAppFramework::EnableShellOpen() {
  // A second start hands nothing to the running program (it only raises
  // it), so there is no open request to listen for.
}

void GtkAppFramework::RegisterShellFileTypes(bool) {
  // The ".zorvel" document type is registered by installing the program:
  // the MIME type and the desktop entry that opens it.
}

bool GtkAppFramework::CreateDocumentAndFrame() {
  if (!template_) return false;
  document_ = template_->createDocument();
  if (!document_) return false;

  GtkFrameWindow::Callbacks callbacks;
  callbacks.createView = template_->createView;
  callbacks.routeCommand = [this](unsigned command) { RouteCommand(command); };
  callbacks.openDroppedFile = [this](const std::string& path) { OpenDocumentFile(path); };
  callbacks.closed = [this] { FrameClosed(); };
  frame_ = std::make_unique<GtkFrameWindow>(std::move(callbacks), res::kDocWindowTitle);
  frameEvents_ = template_->createFrame(*frame_);
  if (!frameEvents_) return false;
  frame_->SetEvents(frameEvents_.get());
  if (frameEvents_->OnCreate() == -1) {
    frame_.reset();
    frameEvents_.reset();
    return false;
  }
  dialogs_.SetOwner(frame_->window());
  return true;
}

bool GtkAppFramework::ProcessShellCommand(const CommandLineInfo& commandLine) {
  using Command = CommandLineInfo::ShellCommand;
  if (commandLine.shellCommand != Command::kFileNew &&
      commandLine.shellCommand != Command::kFileOpen) {
    return false;
  }
  if (!CreateDocumentAndFrame()) return false;
  if (commandLine.shellCommand == Command::kFileOpen) {
    return OpenDocumentFile(ToUtf8(commandLine.fileName));
  }
  if (!document_->OnNewDocument()) return false;
  InitialUpdate();
  return true;
}

void GtkAppFramework::InitialUpdate() {
  if (frame_ && frame_->viewEvents() != nullptr) frame_->viewEvents()->OnInitialUpdate();
}

bool GtkAppFramework::OpenDocumentFile(const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  // Only a file has an end: reading a pipe or a device could wait or grow
  // for ever.
  if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR) ||
      !g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
    system_.MessageBox(res::kMsgOpenDocumentFailed);
    return false;
  }
  const bool loaded = document_->LoadContent(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(contents), length));
  g_free(contents);
  if (!loaded) {
    system_.MessageBox(res::kMsgOpenDocumentFailed);
    return false;
  }
  documentPath_ = path;
  InitialUpdate();
  return true;
}

void GtkAppFramework::RouteCommand(unsigned commandId) {
  if (frame_ && frame_->viewEvents() != nullptr && frame_->viewEvents()->OnCmdMsg(commandId)) {
    return;
  }
  if (document_ && document_->OnCmdMsg(commandId)) return;
  if (appTarget_ != nullptr) appTarget_->OnCmdMsg(commandId);
  // A command nobody handles (undo) is used up all the same.
}

void GtkAppFramework::OnFileNew() {
  if (!document_) return;
  documentPath_.clear();
  if (document_->OnNewDocument()) InitialUpdate();
}

void GtkAppFramework::OnFileOpen() {
  GtkWidget* chooser = gtk_file_chooser_dialog_new(
      "開く", frame_ ? frame_->window() : nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "キャンセル",
      GTK_RESPONSE_CANCEL, "開く", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileFilter* documents = gtk_file_filter_new();
  gtk_file_filter_set_name(documents, ToUtf8(res::kDocFilterName).c_str());
  gtk_file_filter_add_pattern(documents, ("*" + ToUtf8(res::kDocFilterExtension)).c_str());
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), documents);
  GtkFileFilter* all = gtk_file_filter_new();
  gtk_file_filter_set_name(all, "すべてのファイル (*.*)");
  gtk_file_filter_add_pattern(all, "*");
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), all);
  std::string path;
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
      path = chosen;
      g_free(chosen);
    }
  }
  gtk_widget_destroy(chooser);
  if (!path.empty()) OpenDocumentFile(path);
}

void GtkAppFramework::OnFileSave() {
  if (!document_) return;
  std::string path = documentPath_;
  if (path.empty()) {
    GtkWidget* chooser = gtk_file_chooser_dialog_new(
        "名前を付けて保存", frame_ ? frame_->window() : nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
        "キャンセル", GTK_RESPONSE_CANCEL, "保存", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    const std::string name = ToUtf8(res::kDocNewFileName) + ToUtf8(res::kDocFilterExtension);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), name.c_str());
    if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
      if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
        path = chosen;
        g_free(chosen);
      }
    }
    gtk_widget_destroy(chooser);
    if (path.empty()) return;
  }
  const std::vector<std::uint8_t> content = document_->SaveContent();
  if (!g_file_set_contents(path.c_str(), reinterpret_cast<const gchar*>(content.data()),
                           static_cast<gssize>(content.size()), nullptr)) {
    system_.MessageBox(res::kMsgSaveDocumentFailed);
    return;
  }
  documentPath_ = path;
}

void GtkAppFramework::OnFilePrintSetup() {
  if (printSettings_ == nullptr) printSettings_ = gtk_print_settings_new();
  GtkPageSetup* chosen = gtk_print_run_page_setup_dialog(frame_ ? frame_->window() : nullptr,
                                                         pageSetup_, printSettings_);
  if (pageSetup_ != nullptr) g_object_unref(pageSetup_);
  pageSetup_ = chosen;
  if (frame_ && frame_->browser() != nullptr) frame_->browser()->SetPageSetup(pageSetup_);
}

void GtkAppFramework::OnAppExit() {
  if (!frameEvents_ || !frame_ || frame_->closed()) return;
  frame_->FlushGeometry();
  frameEvents_->OnClose();
}

void GtkAppFramework::FrameClosed() {
  if (loopRunning_) gtk_main_quit();
}

}  // namespace zorvel::gtk
