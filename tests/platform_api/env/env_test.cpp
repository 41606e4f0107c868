// Screen, random numbers, device facts and type names.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/core/TypeName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

using namespace platform;
using testing_support::TestWorldOptions;

namespace app_like {
// Checks the parts of a World that describe its surroundings: the screen, the random numbers and
// the device, followed by the helpers that turn C++ types into readable names. Options given at
// construction set the screen size and the device, and a fake device shared with the test shows
// which requests came through the world. The two empty types here exist only to be named.
class LogManager : public Component {};
template <class T>
class CacheMgr {};
}  // namespace app_like

namespace {

TEST(ScreenTest, SizeAndResolutionChanges) {
  WorldOptions opts = TestWorldOptions();
  opts.iScreenWidth = 1920;
  opts.iScreenHeight = 1080;
  World world(opts);
  Screen& s = world.GetScreen();
  EXPECT_EQ(s.Width(), 1920);
  EXPECT_EQ(s.Height(), 1080);
  EXPECT_TRUE(s.SetResolution(1280, 720, false));
  EXPECT_EQ(s.Width(), 1280);
  EXPECT_FALSE(s.FullScreen());
  // A zero width is refused as a whole, so the earlier size stays.
  EXPECT_FALSE(s.SetResolution(0, 720, true));
  EXPECT_EQ(s.Width(), 1280);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
  // Equal seeds must agree draw by draw; the third seed only has to differ somewhere.
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float fa = a.Range(-2.0f, 3.0f);
    EXPECT_EQ(fa, b.Range(-2.0f, 3.0f));
    EXPECT_GE(fa, -2.0f);
    EXPECT_LE(fa, 3.0f);
    if (fa != c.Range(-2.0f, 3.0f)) differs = true;
  }
  EXPECT_TRUE(differs);

  std::set<int> seen;
  // With 2000 draws over five values, a value that never shows up points to a wrong range, not to
  // bad luck.
  for (int i = 0; i < 2000; ++i) {
    const int v = a.Range(5, 10);
    EXPECT_GE(v, 5);
    EXPECT_LT(v, 10);  // upper bound excluded
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives back its lower argument.
  EXPECT_EQ(a.Range(7, 7), 7);
  EXPECT_EQ(a.Range(9, 3), 9);
  // The width of this range does not fit in an int, so computing it in int would overflow.
  const int wide = a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
  // The two generators have made different numbers of draws by now, so equal values show that
  // reseeding resets the state.
  a.InitState(42);
  b.InitState(42);
  EXPECT_EQ(a.Value(), b.Value());
}

TEST(RandomTest, WorldRandomFollowsTheSeedOption) {
  World w1(TestWorldOptions()), w2(TestWorldOptions());
  EXPECT_EQ(w1.GetRandom().Range(0, 1000000), w2.GetRandom().Range(0, 1000000));
}

TEST(DeviceTest, DesktopReadsTheMachine) {
  DesktopDevice d;
  EXPECT_GT(d.SystemMemoryMB(), 0);
  EXPECT_GE(d.ProcessorCount(), 1);
  EXPECT_GE(d.ProcessorFrequencyMHz(), 0);
  EXPECT_EQ(d.Platform(), DevicePlatform::Linux);
  EXPECT_FALSE(d.HasNotch());
  EXPECT_FALSE(d.Model().empty());
  d.SetSleepTimeout(Device::kNeverSleep);
  EXPECT_EQ(d.SleepTimeout(), Device::kNeverSleep);
  // The unique id is the SHA-256 of the machine id, as the tool computes it.
  std::string expected;
  // If the machine id cannot be read, the tool prints nothing to the pipe and the expected id is
  // empty.
  if (FILE* p = ::popen("sha256sum /etc/machine-id 2>/dev/null", "r")) {
    char buf[128] = {0};
    // The digest is the first 64 characters; the file name follows it.
    if (std::fgets(buf, sizeof buf, p) != nullptr) expected = std::string(buf).substr(0, 64);
    ::pclose(p);
  }
  EXPECT_EQ(d.DeviceUniqueIdentifier(), expected);
  EXPECT_EQ(d.DeviceUniqueIdentifier(), DesktopDevice().DeviceUniqueIdentifier());
}

TEST(DeviceTest, FakeAnswersAsSetAndRecordsRequests) {
  auto fake = std::make_shared<FakeDevice>();
  fake->iMemoryMB = 1024;
  fake->bNotch = true;
  fake->strUniqueId = "id-42";
  WorldOptions opts = TestWorldOptions();
  opts.device = fake;
  World world(opts);
  Device& d = world.GetDevice();
  EXPECT_EQ(d.SystemMemoryMB(), 1024);
  EXPECT_TRUE(d.HasNotch());
  EXPECT_EQ(d.DeviceUniqueIdentifier(), "id-42");
  d.SetSleepTimeout(Device::kNeverSleep);
  d.SetSleepTimeout(30);
  // Each request is kept in order, not just the latest one.
  EXPECT_EQ(fake->kSleepTimeoutRequests, (std::vector<int>{Device::kNeverSleep, 30}));
}

TEST(TypeNameTest, SimpleNamesDropNamespaces) {
  EXPECT_EQ(SimpleTypeName<app_like::LogManager>(), "LogManager");
  EXPECT_EQ(SimpleTypeName<World>(), "World");
  EXPECT_EQ(SimpleTypeName<int>(), "int");
  // Only the outer namespace is dropped; template arguments keep theirs.
  EXPECT_EQ(SimpleTypeName<app_like::CacheMgr<app_like::LogManager>>(),
            "CacheMgr<app_like::LogManager>");
  EXPECT_EQ(DemangledTypeName(typeid(app_like::LogManager)), "app_like::LogManager");
}

}  // namespace
