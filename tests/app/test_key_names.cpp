// The key names of the window: what a key's release is called when it reaches the engine, and the
// names a script's "key" line may use for it.
#include <gtest/gtest.h>

#include <string>

#include "app/Script.h"
#include "platform/sdl/KeyNames.h"

namespace posy::sdl {
namespace {

TEST(KeyNames, AScriptNamesAKeyAsTheWindowDeliversIt) {
    struct Case {
        const char* written;
        const char* delivered;  // "" for no key
    };
    for (const Case& c : {Case{"A", "A"}, Case{"a", "A"}, Case{"7", "7"}, Case{"Space", "Space"}, Case{"space", "Space"},
                          Case{"Right", "Right"}, Case{"Left Shift", "Left Shift"}, Case{"escape", "Escape"},
                          Case{"F11", "F11"}, Case{"NOPE", ""}, Case{"Spacebar", ""}, Case{"", ""}}) {
        EXPECT_EQ(engineKeyName(c.written), c.delivered) << c.written;
        const std::string delivered = c.delivered;
        if (!delivered.empty()) {
            EXPECT_EQ(engineKeyName(delivered), delivered) << "the delivered name reads back";
        }
    }
    EXPECT_EQ(keyName(SDLK_SPACE), "Space");
    EXPECT_EQ(keyName(SDLK_KP_5), "5") << "the keypad's digits are the digits";
}

TEST(KeyNames, ARecordedKeyWithASpaceInItsNameReplays) {
    app::Script s;
    std::string err;
    ASSERT_TRUE(app::parseScript("key " + keyName(SDLK_LSHIFT) + "\nkey " + keyName(SDLK_RETURN) + "\n", "s", s, err,
                                 engineKeyName))
        << err;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].text, "Left Shift");
    EXPECT_EQ(s.commands[1].text, "Return");
}

}  // namespace
}  // namespace posy::sdl
