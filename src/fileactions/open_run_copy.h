// FILEOPEN, WINEXEC and FILECOPY, and the folder creation that copies and
// downloads share.
#pragma once

#include "platform/platform.h"
#include "text/text.h"

namespace zorvel {

// The show command of a show text: empty means 1, otherwise its leading
// decimal number (0 when it has none).
int ShowCommandFromText(TextView showText);

void ShellOpenFile(Platform& platform, Text file, Text showText);
void RunProgram(Platform& platform, Text program, Text showText);
// False only when the destination's folders could not be made ready (the
// message has then been shown); true otherwise, copied or not.
bool CopyToPath(Platform& platform, Text source, Text destination);
// 1 when every folder of a "C:/..." path exists or was created, 0 otherwise.
int CreateFolderPath(Platform& platform, Text path);

}  // namespace zorvel
