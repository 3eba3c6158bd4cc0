// The GIO file system: writes below drive C: only, reads from C: and native
// absolute paths, and the Windows meanings of each operation.
#include "platform/gtk/gio_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "gtk/support/temp_folder.h"

namespace zorvel {
namespace {

using testing::Exists;
using testing::ReadTextFile;
using testing::WriteTextFile;

class GioFileSystemTest : public ::testing::Test {
 protected:
  std::string Root(const std::string& relative = "") const {
    return relative.empty() ? temp_.Sub("c") : temp_.Sub("c/" + relative);
  }

  bool WriteThroughSeam(TextView path, const std::string& content) {
    std::unique_ptr<IWritableFile> file = files_.CreateFileForWrite(path);
    if (!file) return false;
    const bool written =
        file->Write(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    return file->Close() && written;
  }

  testing::TempFolder temp_;
  GioFileSystem files_{CDrive(temp_.Sub("c"))};
};

TEST_F(GioFileSystemTest, DriveFolderIsCreatedAndIsTheRoot) {
  EXPECT_TRUE(Exists(Root()));
  EXPECT_TRUE(files_.PathIsDirectory(u"C:/"));
  EXPECT_TRUE(files_.PathIsDirectory(u"c:"));
  EXPECT_FALSE(files_.PathIsDirectory(u"C:/Work"));
}

TEST_F(GioFileSystemTest, CreateDirectoryMakesOneFolderWhoseParentExists) {
  EXPECT_TRUE(files_.CreateDirectory(u"C:/Work"));
  EXPECT_TRUE(files_.PathIsDirectory(u"C:/Work"));
  EXPECT_TRUE(Exists(Root("Work")));
  // Like Windows: an existing folder, a missing parent, the root itself.
  EXPECT_FALSE(files_.CreateDirectory(u"C:/Work"));
  EXPECT_FALSE(files_.CreateDirectory(u"C:/Missing/Child"));
  EXPECT_FALSE(files_.CreateDirectory(u"C:/"));
  EXPECT_TRUE(files_.CreateDirectory(u"c:\\Work\\Parts"));
  EXPECT_TRUE(Exists(Root("Work/Parts")));
}

TEST_F(GioFileSystemTest, WrittenFileEmptiesAnExistingOne) {
  ASSERT_TRUE(WriteTextFile(Root("a.txt"), "a much longer old content"));
  EXPECT_TRUE(WriteThroughSeam(u"C:/a.txt", "new"));
  EXPECT_EQ(ReadTextFile(Root("a.txt")), "new");
  EXPECT_TRUE(WriteThroughSeam(u"C:/empty.txt", ""));
  EXPECT_EQ(ReadTextFile(Root("empty.txt")), "");
  // A missing folder is not created here.
  EXPECT_FALSE(files_.CreateFileForWrite(u"C:/NoSuchFolder/a.txt"));
}

// No C: path reaches outside the drive's folder: ".." stops at its root.
TEST_F(GioFileSystemTest, DotDotCannotLeaveTheDrive) {
  EXPECT_TRUE(WriteThroughSeam(u"C:/../../escape.txt", "x"));
  EXPECT_TRUE(Exists(Root("escape.txt")));
  EXPECT_FALSE(Exists(temp_.Sub("escape.txt")));
  EXPECT_TRUE(files_.CreateDirectory(u"C:\\..\\up"));
  EXPECT_TRUE(Exists(Root("up")));
}

TEST_F(GioFileSystemTest, NativePathsAreReadOnly) {
  const std::string outside = temp_.Sub("outside.dwg");
  ASSERT_TRUE(WriteTextFile(outside, "source"));
  const Text nativePath = FromUtf8(outside);

  const auto read = files_.ReadFile(nativePath);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), "source");
  EXPECT_TRUE(files_.PathIsDirectory(FromUtf8(temp_.Path())));
  EXPECT_TRUE(files_.CopyFile(nativePath, u"C:/copied.dwg", false));
  EXPECT_EQ(ReadTextFile(Root("copied.dwg")), "source");

  EXPECT_FALSE(files_.CreateFileForWrite(nativePath));
  EXPECT_FALSE(files_.DeleteFile(nativePath));
  EXPECT_FALSE(files_.CopyFile(u"C:/copied.dwg", nativePath, false));
  EXPECT_FALSE(files_.ReplaceFile(u"C:/copied.dwg", nativePath));
  EXPECT_FALSE(files_.CreateDirectory(FromUtf8(temp_.Sub("newdir"))));
  EXPECT_EQ(ReadTextFile(outside), "source");
  EXPECT_FALSE(Exists(temp_.Sub("newdir")));
}

TEST_F(GioFileSystemTest, OtherDrivesAndRelativePathsNameNothing) {
  for (const Text path : {u"D:/a.txt", u"\\\\server\\share\\a.txt", u"a.txt", u""}) {
    SCOPED_TRACE(ToUtf8(path));
    EXPECT_FALSE(files_.ReadFile(path));
    EXPECT_FALSE(files_.CreateFileForWrite(path));
    EXPECT_FALSE(files_.CreateDirectory(path));
    EXPECT_FALSE(files_.PathIsDirectory(path));
  }
}

TEST_F(GioFileSystemTest, CopyFileReplacesUnlessTold) {
  ASSERT_TRUE(WriteTextFile(Root("src.dwg"), "new content"));
  ASSERT_TRUE(WriteTextFile(Root("dst.dwg"), "old"));
  EXPECT_FALSE(files_.CopyFile(u"C:/src.dwg", u"C:/dst.dwg", true));
  EXPECT_EQ(ReadTextFile(Root("dst.dwg")), "old");
  struct stat before {};
  ASSERT_EQ(stat(Root("dst.dwg").c_str(), &before), 0);
  EXPECT_TRUE(files_.CopyFile(u"C:/src.dwg", u"C:/dst.dwg", false));
  EXPECT_EQ(ReadTextFile(Root("dst.dwg")), "new content");
  // Replaced by a new file moved into place, not rewritten where it was: a
  // copy that fails half-way leaves the old file whole.
  struct stat after {};
  ASSERT_EQ(stat(Root("dst.dwg").c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_EQ(ReadTextFile(Root("src.dwg")), "new content");
  // A missing or empty source, and a folder as source, copy nothing.
  EXPECT_FALSE(files_.CopyFile(u"C:/none.dwg", u"C:/x.dwg", false));
  EXPECT_FALSE(files_.CopyFile(u"", u"C:/x.dwg", false));
  ASSERT_TRUE(files_.CreateDirectory(u"C:/Folder"));
  EXPECT_FALSE(files_.CopyFile(u"C:/Folder", u"C:/x.dwg", false));
  EXPECT_FALSE(Exists(Root("x.dwg")));
}

TEST_F(GioFileSystemTest, ReplaceFileMovesOntoTheTarget) {
  ASSERT_TRUE(WriteTextFile(Root("a.part"), "complete"));
  ASSERT_TRUE(WriteTextFile(Root("a.dwg"), "old"));
  EXPECT_TRUE(files_.ReplaceFile(u"C:/a.part", u"C:/a.dwg"));
  EXPECT_EQ(ReadTextFile(Root("a.dwg")), "complete");
  EXPECT_FALSE(Exists(Root("a.part")));
  EXPECT_FALSE(files_.ReplaceFile(u"C:/a.part", u"C:/a.dwg"));
  // The drive itself is never moved.
  EXPECT_FALSE(files_.ReplaceFile(u"C:/", u"C:/moved"));
  EXPECT_TRUE(Exists(Root()));
}

TEST_F(GioFileSystemTest, DeleteFileRemovesFilesNotFolders) {
  ASSERT_TRUE(WriteTextFile(Root("a.txt"), "x"));
  ASSERT_TRUE(files_.CreateDirectory(u"C:/Folder"));
  EXPECT_TRUE(files_.DeleteFile(u"C:/a.txt"));
  EXPECT_FALSE(Exists(Root("a.txt")));
  EXPECT_FALSE(files_.DeleteFile(u"C:/a.txt"));
  EXPECT_FALSE(files_.DeleteFile(u"C:/Folder"));
  EXPECT_FALSE(files_.DeleteFile(u"C:/"));
  EXPECT_TRUE(Exists(Root("Folder")));
}

TEST_F(GioFileSystemTest, ReadFileGivesTheWholeContent) {
  std::string bytes = "line1\r\n";
  bytes += '\0';
  bytes += "\xff\xfe";
  ASSERT_TRUE(WriteTextFile(Root("root.addr"), bytes));
  const auto read = files_.ReadFile(u"c:\\ROOT.ADDR");
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
  EXPECT_FALSE(files_.ReadFile(u"C:/missing"));
  EXPECT_FALSE(files_.ReadFile(u"C:/"));
  EXPECT_FALSE(files_.ReadFile(u"/dev/zero"));
}

TEST(WritableFileTest, WriteToAFullDiskFailsAtWriteOrClose) {
  // /dev/full accepts the open and refuses every byte.
  struct stat info {};
  ASSERT_EQ(stat("/dev/full", &info), 0);
  GioFileSystem files{CDrive("/dev")};
  // Below the drive's folder, so writable: the device itself.
  std::unique_ptr<IWritableFile> file = files.CreateFileForWrite(u"C:/full");
  ASSERT_TRUE(file);
  const std::uint8_t block[64] = {};
  const bool written = file->Write(block, sizeof block);
  const bool closed = file->Close();
  EXPECT_FALSE(written && closed);
}

}  // namespace
}  // namespace zorvel
