#include <gtest/gtest.h>

#include "res/accelerators.h"

namespace zorvel::res {
namespace {

TEST(AcceleratorTableTest, KeysMapToTheirCommandsOnlyWithTheirExactModifiers) {
  struct Case {
    std::uint16_t key;
    bool ctrl, shift, alt;
    unsigned command;
  };
  const Case cases[] = {
      {'N', true, false, false, kIdFileNew},     {'O', true, false, false, kIdFileOpen},
      {'S', true, false, false, kIdFileSave},    {'P', true, false, false, kIdFilePrint},
      {'Z', true, false, false, kIdEditUndo},    {kVkBack, false, false, true, kIdEditUndo},
      {'X', true, false, false, kIdEditCut},     {kVkDelete, false, true, false, kIdEditCut},
      {'C', true, false, false, kIdEditCopy},    {kVkInsert, true, false, false, kIdEditCopy},
      {'V', true, false, false, kIdEditPaste},   {kVkInsert, false, true, false, kIdEditPaste},
      {kVkF6, false, false, false, kIdNextPane}, {kVkF6, false, true, false, kIdPrevPane},
      // Not in the table: the page gets these keys.
      {'C', false, false, false, 0},             {'N', true, true, false, 0},
      {kVkInsert, false, false, false, 0},       {kVkBack, false, false, false, 0},
      {kVkF6, true, false, false, 0},            {'A', true, false, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AcceleratorCommand(c.key, c.ctrl, c.shift, c.alt), c.command)
        << c.key << " ctrl=" << c.ctrl << " shift=" << c.shift << " alt=" << c.alt;
}

}  // namespace
}  // namespace zorvel::res
