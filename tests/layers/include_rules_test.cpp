// The layer rules: what each folder may include and why a wrong include is refused.
#include "include_rules.h"

#include <gtest/gtest.h>

namespace lawh::layers {
namespace {

struct IncludeCase {
  const char* from;
  const char* included;
  const char* refusal;  // a part of the reason, or nullptr when the include is allowed
};

class IncludeRulesTest : public testing::TestWithParam<IncludeCase> {
 protected:
  IncludeRules rules_{LAWH_LAYER_ORDER};
};

TEST_P(IncludeRulesTest, AllowsOrRefusesWithAReason) {
  const IncludeCase& c = GetParam();
  auto why = rules_.violation(c.from, c.included);
  if (!c.refusal) {
    EXPECT_FALSE(why) << *why;
  } else {
    ASSERT_TRUE(why);
    EXPECT_NE(why->find(c.refusal), std::string::npos) << *why;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, IncludeRulesTest,
    testing::Values(
        // Down the layers, and within one folder.
        IncludeCase{"engine/object.cpp", "engine/ref.h", nullptr},
        IncludeCase{"platform/text_shaper.cpp", "engine/log.h", nullptr},
        IncludeCase{"shell/sound_manager.cpp", "platform/app_config.h", nullptr},
        IncludeCase{"tracing/select_stage.cpp", "shell/sound_manager.h", nullptr},
        IncludeCase{"widgets/make_arabic.cpp", "engine/controls/text.h", nullptr},
        IncludeCase{"scenes/letter_activity.cpp", "tracing/letter_controller.h", nullptr},
        IncludeCase{"app/app.cpp", "scenes/all_scenes.h", nullptr},
        IncludeCase{"account/content.cpp", "account/records/progress_records.h", nullptr},
        IncludeCase{"tracing/stroke_path.cpp", "stroke_path.h", nullptr},
        // Up the layers.
        IncludeCase{"engine/ui.cpp", "platform/font_renderer.h", "above engine/"},
        IncludeCase{"platform/http_client.cpp", "shell/settings_keys.h", "above platform/"},
        IncludeCase{"shell/back_navigation.cpp", "tracing/letter_controller.h", "above shell/"},
        IncludeCase{"levels/level_selection.cpp", "scenes/level_map_scene.h", "above levels/"},
        IncludeCase{"scenes/all_scenes.cpp", "app/app.h", "above scenes/"},
        // Across the features.
        IncludeCase{"tracing/select_stage.cpp", "levels/level_selection.h", "one layer"},
        IncludeCase{"account/content.cpp", "widgets/make_arabic.h", "one layer"},
        // The server and the records it shares.
        IncludeCase{"server/api/kid_routes.cpp", "account/records/kid_records.h", nullptr},
        IncludeCase{"server/api/kid_routes.cpp", "server/api/route.h", nullptr},
        IncludeCase{"server/api/kid_routes.cpp", "account/content.h", "server/ includes only"},
        IncludeCase{"server/main.cpp", "engine/engine.h", "server/ includes only"},
        IncludeCase{"account/account_client.cpp", "server/http/router.h", "only the server"},
        IncludeCase{"account/records/kid_records.h", "engine/log.h", "includes only account/records"},
        // Folders that are no layer.
        IncludeCase{"shell/sound_manager.cpp", "assets/generated/sounds.h", "no layer"}));

}  // namespace
}  // namespace lawh::layers
