/*
 * Typed text, key releases and the blinking caret all work on one focused field, held in a pointer
 * that every field shares. Focusing a field takes the pointer from the one before, and blurring or
 * destroying the holder clears it. Edits, focus changes and caret flips end in refresh(), which
 * writes the text and caret to the label.
 */
#include "platform/InputField.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Label.h"

namespace posy {

namespace {
InputField* g_focused = nullptr;
}

InputField* InputField::current() { return g_focused; }

bool InputField::typeText(const std::string& utf8) {
    if (!g_focused) return false;
    for (unsigned char ch : utf8) {
        // Control characters (and a stray BOM's bytes count as text) never reach the field as text.
        if (ch < 0x20 || ch == 0x7F) continue;
        // Done inside the loop, after the control character check, so input without a printable
        // character leaves the old text in place.
        if (g_focused->replacing_) g_focused->text.clear();
        g_focused->replacing_ = false;
        if (g_focused->text.size() >= g_focused->characterLimit) break;
        g_focused->text += static_cast<char>(ch);
    }
    g_focused->caretTime_ = 0.f;
    g_focused->refresh();
    return true;
}

void InputField::focus() {
    // The old field is blurred while it still holds the focus, as blur() does nothing otherwise;
    // this takes the caret off its label. onEndEdit is not called here.
    if (g_focused && g_focused != this) g_focused->blur();
    g_focused = this;
    replacing_ = replaceOnFocus;
    caretTime_ = 0.f;
    refresh();
}

void InputField::blur() {
    if (g_focused != this) return;
    g_focused = nullptr;
    refresh();
}

void InputField::backspace() {
    replacing_ = false;
    if (text.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For the bytes 61 C3
    // A9, n goes from 2 to 1 and erase(1) leaves 61.
    size_t n = text.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.erase(n);
    refresh();
}

double InputField::updateDueIn() const {
    if (!isFocused()) return kNever;
    // The caret shows in the first half of a cycle of two periods. At 0.2 s the next flip is at
    // 0.5, due in 0.3 s; at 0.7 s it is at 1.0, again in 0.3 s.
    const float flip = caretTime_ < kCaretPeriod ? kCaretPeriod : 2.f * kCaretPeriod;
    return std::max(0.0, static_cast<double>(flip - caretTime_));
}

void InputField::update(float dt) {
    if (!isFocused()) return;
    if (Input::getKeyUp("Backspace")) backspace();
    if (Input::getKeyUp("Return") || Input::getKeyUp("Keypad Enter")) {
        // Blurring comes before the callback, so a handler that focuses a field again keeps that
        // focus.
        blur();
        if (onEndEdit) onEndEdit(text);
        return;
    }
    const bool wasOn = caretTime_ < kCaretPeriod;
    caretTime_ += dt;
    // Subtracting instead of resetting keeps the remainder: 0.9 s plus a step of 0.2 s becomes 0.1
    // s.
    if (caretTime_ >= 2.f * kCaretPeriod) caretTime_ -= 2.f * kCaretPeriod;
    if (wasOn != (caretTime_ < kCaretPeriod)) refresh();
}

void InputField::onDestroy() {
    if (g_focused == this) g_focused = nullptr;
}

void InputField::refresh() {
    if (!textLabel) return;
    textLabel->text = text + (isFocused() && caretTime_ < kCaretPeriod ? "|" : "");
}

}  // namespace posy
