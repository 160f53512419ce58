// The start-up's outside services: the services core, the installed package list, and the frame-rate
// component.
#include <gtest/gtest.h>

#include "AdController/Script/StartController.h"
#include "services/core/ServicesCore.h"
#include "services/packages/InstalledPackages.h"
#include "startup_fixture.h"

namespace {

// Checks three small start-up services apart from the scenes. The services core reports through a
// callback whether an environment name is acceptable, the package list is read from a setting, and
// a component sets the frame rate when added to a node.
TEST(ServicesCoreTest, EnvironmentNamesAreChecked) {
    struct Row {
        const char* name;
        bool ok;
    };
    const Row rows[] = {{"production", true}, {"dev-2_a", true}, {"", false}, {"a b", false}, {"../x", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        // Starts as the opposite of the expected result, so a callback that never ran could not
        // pass by chance.
        bool ok = !row.ok;
        tess::services::InitializationOptions options;
        options.SetEnvironmentName(row.name);
        tess::services::ServicesCore::Initialize(options, [&](bool result, const std::string&) {
            ++calls;
            ok = result;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ok, row.ok);
    }
}

TEST(InstalledPackagesTest, TheSettingNamesThePackages) {
    tess::Settings settings;
    EXPECT_TRUE(tess::packages::InstalledPackages(settings).empty());
    // The number between the two names is skipped without spoiling the rest of the list.
    settings.Set("installedPackages", nlohmann::json::array({"com.a", 7, "com.b"}));
    EXPECT_EQ(tess::packages::InstalledPackages(settings), (std::vector<std::string>{"com.a", "com.b"}));
    // A bare string is not taken as a list of one: anything but an array here gives no packages.
    settings.Set("installedPackages", "com.a");
    EXPECT_TRUE(tess::packages::InstalledPackages(settings).empty());
}

class StartControllerTest : public StartupFixture {};

TEST_F(StartControllerTest, SetsSixtyFramesPerSecond) {
    // A different rate first, so the 60 must come from the component. No frame runs in between, so
    // adding it is enough.
    E().time.targetFrameRate = 30;
    World().CreateNode("StartController").AddComponent<StartController>();
    EXPECT_EQ(E().time.targetFrameRate, 60);
}

}  // namespace
