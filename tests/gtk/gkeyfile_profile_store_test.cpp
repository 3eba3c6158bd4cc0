// The GKeyFile profile store: values survive a new store, the file mirrors
// the registry key, and a write replaces the file in one step.
#include "platform/gtk/gkeyfile_profile_store.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "gtk/support/temp_folder.h"

namespace zorvel {
namespace {

using testing::ReadTextFile;
using testing::WriteTextFile;

constexpr char kGroup[] = "Software\\BRANTEX,Inc.\\Zorvel\\Zorvel";

class GKeyFileProfileStoreTest : public ::testing::Test {
 protected:
  GKeyFileProfileStore NewStore() const {
    GKeyFileProfileStore store(path_);
    store.SetRegistryKey(u"BRANTEX,Inc.", u"Zorvel");
    return store;
  }

  testing::TempFolder temp_;
  // A folder that does not exist yet: the first write makes it.
  std::string path_ = temp_.Sub("config/zorvel/profile.ini");
};

TEST_F(GKeyFileProfileStoreTest, ValuesComeBackInANewStore) {
  {
    GKeyFileProfileStore store = NewStore();
    EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"TOP", 30), 30);
    EXPECT_TRUE(store.WriteProfileInt(u"Zorvel", u"TOP", -10));
    EXPECT_TRUE(store.WriteProfileInt(u"Zorvel", u"LEFT", -1900));
    EXPECT_TRUE(store.WriteProfileInt(u"Zorvel", u"RIGHT", 2147483647));
    EXPECT_TRUE(store.WriteProfileInt(u"Zorvel", u"BOTTOM", -2147483647 - 1));
  }
  GKeyFileProfileStore store = NewStore();
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"TOP", 30), -10);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"LEFT", 30), -1900);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"RIGHT", 960), 2147483647);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"BOTTOM", 1050), -2147483647 - 1);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"WIDTH", 7), 7);
  EXPECT_EQ(store.GetProfileInt(u"Other", u"TOP", 8), 8);
}

TEST_F(GKeyFileProfileStoreTest, FileMirrorsTheRegistryKey) {
  GKeyFileProfileStore store = NewStore();
  ASSERT_TRUE(store.WriteProfileInt(u"Zorvel", u"TOP", 30));
  GKeyFile* file = g_key_file_new();
  ASSERT_TRUE(g_key_file_load_from_file(file, path_.c_str(), G_KEY_FILE_NONE, nullptr))
      << ReadTextFile(path_);
  EXPECT_EQ(g_key_file_get_integer(file, kGroup, "TOP", nullptr), 30);
  g_key_file_unref(file);

  // Before the key is set, the section stands alone.
  GKeyFileProfileStore bare(path_);
  EXPECT_EQ(bare.GetProfileInt(u"Zorvel", u"TOP", -1), -1);
  ASSERT_TRUE(bare.WriteProfileInt(u"Zorvel", u"TOP", 5));
  EXPECT_NE(ReadTextFile(path_).find("[Zorvel]\nTOP=5"), std::string::npos) << ReadTextFile(path_);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"TOP", -1), 30);
}

TEST_F(GKeyFileProfileStoreTest, StoredTextIsReadAsASigned32BitValue) {
  ASSERT_EQ(g_mkdir_with_parents(temp_.Sub("config/zorvel").c_str(), 0700), 0);
  ASSERT_TRUE(WriteTextFile(path_, std::string("[") + kGroup + "]\n" +
                                       "A=4294967295\nB=4294967296\nC=-2147483649\n"
                                       "D=twelve\nE=\nF=0x10\n"));
  GKeyFileProfileStore store = NewStore();
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"A", 1), -1);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"B", 1), 1);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"C", 1), 1);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"D", 1), 1);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"E", 1), 1);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"F", 1), 1);
}

// The file is replaced by a rename, never rewritten in place: a crash in the
// middle of a write leaves the old file whole.  Other values, other groups
// and comments stay.
TEST_F(GKeyFileProfileStoreTest, WriteReplacesTheFileInOneStepAndKeepsTheRest) {
  ASSERT_EQ(g_mkdir_with_parents(temp_.Sub("config/zorvel").c_str(), 0700), 0);
  ASSERT_TRUE(WriteTextFile(path_, std::string("# kept\n[Other]\nX=1\n\n[") + kGroup +
                                       "]\nLEFT=44\n"));
  struct stat before {};
  ASSERT_EQ(stat(path_.c_str(), &before), 0);

  GKeyFileProfileStore store = NewStore();
  ASSERT_TRUE(store.WriteProfileInt(u"Zorvel", u"TOP", 12));

  struct stat after {};
  ASSERT_EQ(stat(path_.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino) << "the file was rewritten in place";
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"LEFT", 0), 44);
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"TOP", 0), 12);
  EXPECT_EQ(store.GetProfileInt(u"Other", u"X", 0), 0) << "another key's group is another section";
  const std::string content = ReadTextFile(path_);
  EXPECT_NE(content.find("# kept"), std::string::npos) << content;
  EXPECT_NE(content.find("[Other]\nX=1"), std::string::npos) << content;
}

TEST_F(GKeyFileProfileStoreTest, BrokenFileGivesDefaultsAndIsReplacedByAWrite) {
  ASSERT_EQ(g_mkdir_with_parents(temp_.Sub("config/zorvel").c_str(), 0700), 0);
  ASSERT_TRUE(WriteTextFile(path_, "this is [not a key file\n"));
  GKeyFileProfileStore store = NewStore();
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"TOP", 30), 30);
  EXPECT_TRUE(store.WriteProfileInt(u"Zorvel", u"TOP", 31));
  EXPECT_EQ(NewStore().GetProfileInt(u"Zorvel", u"TOP", 30), 31);
}

// Something that cannot be read as a file is left alone: replacing it with
// the one value being written could lose what it holds.
TEST_F(GKeyFileProfileStoreTest, PathThatIsNotAFileIsLeftAlone) {
  ASSERT_EQ(g_mkdir_with_parents(path_.c_str(), 0700), 0);  // a folder where the file should be
  GKeyFileProfileStore store = NewStore();
  EXPECT_EQ(store.GetProfileInt(u"Zorvel", u"TOP", 30), 30);
  EXPECT_FALSE(store.WriteProfileInt(u"Zorvel", u"TOP", 31));
  EXPECT_TRUE(g_file_test(path_.c_str(), G_FILE_TEST_IS_DIR));
}

TEST(GKeyFileProfileStoreDefaultTest, FileLivesInTheUserConfigFolder) {
  EXPECT_EQ(GKeyFileProfileStore::DefaultKeyFilePath(),
            std::string(g_get_user_config_dir()) + "/zorvel/profile.ini");
}

}  // namespace
}  // namespace zorvel
