// Drive C: in one folder: how program paths are sorted and resolved, and
// that none of them leaves the folder.
#include "platform/gtk/c_drive.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "gtk/support/temp_folder.h"

namespace zorvel {
namespace {

using Kind = ProgramPath::Kind;

std::string Joined(const std::vector<Text>& components) {
  std::string out;
  for (const Text& c : components) out += "/" + ToUtf8(c);
  return out;
}

TEST(ClassifyProgramPathTest, SortsAndResolvesPaths) {
  struct Case {
    Text path;
    Kind kind;
    std::string resolved;  // drive C: components joined, or the native path
  };
  const Case cases[] = {
      {u"C:/Work/Parts/door.dwg", Kind::kDriveC, "/Work/Parts/door.dwg"},
      {u"c:/work/a.txt", Kind::kDriveC, "/work/a.txt"},
      {u"C:\\Work\\a.dwg", Kind::kDriveC, "/Work/a.dwg"},
      {u"c:\\x", Kind::kDriveC, "/x"},
      {u"C:/Work\\mixed/a", Kind::kDriveC, "/Work/mixed/a"},
      {u"C:/", Kind::kDriveC, ""},
      {u"C:", Kind::kDriveC, ""},
      {u"C:a/b", Kind::kDriveC, "/a/b"},
      {u"C:/a/./b//c/", Kind::kDriveC, "/a/b/c"},
      // ".." stops at the root, as Windows resolves it there.
      {u"C:/a/../../b", Kind::kDriveC, "/b"},
      {u"C:/../../../etc/passwd", Kind::kDriveC, "/etc/passwd"},
      {u"C:\\Work\\..\\..\\..\\home\\u\\.bashrc", Kind::kDriveC, "/home/u/.bashrc"},
      {u"C:/a/b/../c", Kind::kDriveC, "/a/c"},
      {u"C:/..", Kind::kDriveC, ""},
      // Names that are only odd, not ways out, stay as they are.
      {u"C:/.../a", Kind::kDriveC, "/.../a"},
      {u"C:/フォルダ/図面.dwg", Kind::kDriveC, "/フォルダ/図面.dwg"},
      {u"/usr/share/doc/a.txt", Kind::kNativeAbsolute, "/usr/share/doc/a.txt"},
      {u"D:/Work/a.dwg", Kind::kUnsupported, ""},
      {u"d:\\a", Kind::kUnsupported, ""},
      {u"\\\\server\\share\\a.dwg", Kind::kUnsupported, ""},
      {u"//server/share/a.dwg", Kind::kUnsupported, ""},
      {u"relative/a.dwg", Kind::kUnsupported, ""},
      {u"a.dwg", Kind::kUnsupported, ""},
      {u"", Kind::kUnsupported, ""},
      {Text(u"C:/a\0b", 6), Kind::kUnsupported, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    const ProgramPath sorted = ClassifyProgramPath(c.path);
    EXPECT_EQ(sorted.kind, c.kind);
    if (c.kind == Kind::kDriveC) {
      EXPECT_EQ(Joined(sorted.components), c.resolved);
    } else if (c.kind == Kind::kNativeAbsolute) {
      EXPECT_EQ(ToUtf8(sorted.native), c.resolved);
    }
  }
}

class CDriveTest : public ::testing::Test {
 protected:
  testing::TempFolder temp_;
  CDrive drive_{temp_.Sub("c-drive")};
};

TEST_F(CDriveTest, MapsDriveCPathsIntoTheFolder) {
  ASSERT_TRUE(drive_.EnsureRootExists());
  const std::string root = temp_.Sub("c-drive");
  EXPECT_EQ(drive_.RootFolder(), root);

  const std::optional<NativePath> file = drive_.Map(u"C:/Work/a.dwg");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->path, root + "/Work/a.dwg");
  EXPECT_TRUE(file->onDriveC);
  EXPECT_FALSE(file->isDriveRoot);

  const std::optional<NativePath> escape = drive_.Map(u"c:\\..\\..\\etc\\passwd");
  ASSERT_TRUE(escape);
  EXPECT_EQ(escape->path, root + "/etc/passwd");

  const std::optional<NativePath> top = drive_.Map(u"C:/a/../..");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->path, root);
  EXPECT_TRUE(top->isDriveRoot);

  const std::optional<NativePath> native = drive_.Map(u"/etc/hostname");
  ASSERT_TRUE(native);
  EXPECT_EQ(native->path, "/etc/hostname");
  EXPECT_FALSE(native->onDriveC);

  EXPECT_FALSE(drive_.Map(u"D:/Work/a.dwg"));
  EXPECT_FALSE(drive_.Map(u"a.dwg"));
}

// Windows paths ignore case: a menu may write the same folder two ways.
TEST_F(CDriveTest, ExistingNamesAreFoundInAnyCase) {
  const std::string root = temp_.Sub("c-drive");
  ASSERT_EQ(g_mkdir_with_parents((root + "/Work/Parts").c_str(), 0755), 0);
  ASSERT_TRUE(testing::WriteTextFile(root + "/Work/Parts/Door.dwg", "d"));

  EXPECT_EQ(drive_.Map(u"c:/WORK/parts/door.DWG")->path, root + "/Work/Parts/Door.dwg");
  // Missing names keep the case they were written in, below the part that exists.
  EXPECT_EQ(drive_.Map(u"C:/work/New/A.txt")->path, root + "/Work/New/A.txt");
  // An exact match wins over another case.
  ASSERT_EQ(g_mkdir((root + "/work").c_str(), 0755), 0);
  EXPECT_EQ(drive_.Map(u"C:/work/x")->path, root + "/work/x");
  // Of two names that differ only in case, the first in byte order.
  EXPECT_EQ(drive_.Map(u"C:/WORK/x")->path, root + "/Work/x");
}

TEST(CDriveDefaultTest, FolderComesFromTheEnvironmentOrTheUserDataFolder) {
  const char* saved = g_getenv("ZORVEL_C_DRIVE");
  const std::string savedValue = saved ? saved : "";

  g_setenv("ZORVEL_C_DRIVE", "/srv/cad/c", TRUE);
  EXPECT_EQ(CDrive::DefaultRootFolder(), "/srv/cad/c");
  g_setenv("ZORVEL_C_DRIVE", "", TRUE);
  EXPECT_EQ(CDrive::DefaultRootFolder(), std::string(g_get_user_data_dir()) + "/zorvel/c-drive");
  g_unsetenv("ZORVEL_C_DRIVE");
  EXPECT_EQ(CDrive::DefaultRootFolder(), std::string(g_get_user_data_dir()) + "/zorvel/c-drive");

  if (saved) g_setenv("ZORVEL_C_DRIVE", savedValue.c_str(), TRUE);
}

}  // namespace
}  // namespace zorvel
