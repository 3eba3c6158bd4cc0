#include "app/window_placement_store.h"

#include "res/strings.h"

namespace zorvel {

WindowRect DefaultWindowRect(int screenWidth, int screenHeight) {
  WindowRect rect;
  rect.top = 30;
  rect.left = 30;
  rect.right = screenWidth / 2;
  rect.bottom = screenHeight - 30;
  return rect;
}

WindowRect LoadWindowRect(Platform& platform) {
  const ScreenSize screen = platform.system.GetScreenSize();
  const WindowRect defaults = DefaultWindowRect(screen.width, screen.height);
  IProfileStore& profile = platform.profile;
  WindowRect rect;
  rect.top = profile.GetProfileInt(res::kProfileSection, res::kProfileTop, defaults.top);
  rect.left = profile.GetProfileInt(res::kProfileSection, res::kProfileLeft, defaults.left);
  rect.right = profile.GetProfileInt(res::kProfileSection, res::kProfileRight, defaults.right);
  rect.bottom = profile.GetProfileInt(res::kProfileSection, res::kProfileBottom, defaults.bottom);
  return rect;
}

void SaveWindowRect(Platform& platform, const WindowRect& rect) {
  IProfileStore& profile = platform.profile;
  profile.WriteProfileInt(res::kProfileSection, res::kProfileTop, rect.top);
  profile.WriteProfileInt(res::kProfileSection, res::kProfileLeft, rect.left);
  profile.WriteProfileInt(res::kProfileSection, res::kProfileRight, rect.right);
  profile.WriteProfileInt(res::kProfileSection, res::kProfileBottom, rect.bottom);
}

}  // namespace zorvel
