#pragma once
// A one-line text entry: a tap focuses it (it is a click target, as a button is), typed text goes to
// the focused field, "Backspace" deletes the last character, "Return" ends the edit. While focused the
// field shows a blinking caret after its text, in the label it writes to.
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Component.h"

namespace posy {

class Label;

class InputField : public Behaviour, public PointerClickHandler {
public:
    static constexpr float kCaretPeriod = 0.5f;

    std::string text;
    Label* textLabel = nullptr;
    size_t characterLimit = 24;
    // The text shown is taken over by what is typed first after a focus, as a selected text would be.
    bool replaceOnFocus = false;
    std::function<void(const std::string&)> onEndEdit;

    // The focused field, or null.
    static InputField* current();
    // Appends the printable characters of utf8 to the focused field; false when none is focused.
    static bool typeText(const std::string& utf8);

    void focus();
    void blur();
    bool isFocused() const { return current() == this; }
    // Deletes the last character (a whole UTF-8 sequence).
    void backspace();

    void onPointerClick() override { focus(); }
    void awake() override { refresh(); }
    void update(float dt) override;
    // While focused, the caret's next blink.
    double updateDueIn() const override;
    void onDestroy() override;

private:
    void refresh();
    float caretTime_ = 0.f;
    bool replacing_ = false;  // focused with replaceOnFocus and nothing typed since
};

}  // namespace posy
