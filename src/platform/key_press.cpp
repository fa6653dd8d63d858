#include "platform/key_press.h"

#include <optional>

#include "pc/cp437.h"
#include "pc/pc_keys.h"

namespace morvik {
namespace {

struct NamedExtendedKey {
    KeyName name;
    ExtendedKeyCodes codes;
};

constexpr NamedExtendedKey cursorBlock[] = {
    {KeyName::home, extended::home},         {KeyName::up, extended::up},
    {KeyName::pageUp, extended::pageUp},     {KeyName::left, extended::left},
    {KeyName::right, extended::right},       {KeyName::end, extended::end},
    {KeyName::down, extended::down},         {KeyName::pageDown, extended::pageDown},
    {KeyName::insert, extended::insert},     {KeyName::del, extended::del},
};

std::optional<ExtendedKeyCodes> extendedKeyCodes(KeyName name) {
    if (name >= KeyName::f1 && name <= KeyName::f12) {
        return extended::functionKey(static_cast<int>(name) - static_cast<int>(KeyName::f1) + 1);
    }
    for (const auto& key : cursorBlock) {
        if (key.name == name) return key.codes;
    }
    return std::nullopt;
}

// The key text of a press that is a key of its own, or none when it types a
// character, or is a combination without a PC code.
std::optional<std::string> ownKeyText(const KeyPress& press, bool ctrl, bool alt) {
    switch (press.name) {
        case KeyName::pause:
            if (!ctrl) return std::nullopt;
            return extendedKey(scan::ctrlBreak);
        case KeyName::escape: return std::string(escapeKey);
        case KeyName::enter: return characterKey(control::enter);
        case KeyName::backspace: return characterKey(control::backspace);
        case KeyName::tab:
            return press.shift ? extendedKey(scan::shiftTab) : characterKey(control::tab);
        default: break;
    }
    if (const auto codes = extendedKeyCodes(press.name)) return extendedKeyText(*codes, ctrl);
    if (ctrl && press.letter >= 'a' && press.letter <= 'z') {
        return characterKey(control::ctrl(static_cast<char>(press.letter - 'a' + 'A')));
    }
    if (alt && press.letterPlace >= 0 && press.letterPlace < 26) {
        return extendedKey(scan::altLetters[press.letterPlace]);
    }
    return std::nullopt;
}

}  // namespace

KeyAction translateKeyPress(const KeyPress& press) {
    KeyAction action;
    if (press.name == KeyName::modifier) return action;
    // F9 is the screen's alone: showing the figures must not end a pause.
    // Held down, it would show and hide them at each repeat.
    if (press.name == KeyName::f9) {
        action.toggleStatistics = !press.repeat;
        action.typedTextIsNoKey = true;
        return action;
    }
    // Held down, F11 would flip the full screen back and forth, and F12 write
    // a pair of files at each repeat.
    action.toggleFullScreen = press.name == KeyName::f11 && !press.repeat;
    action.keepPicture = press.name == KeyName::f12 && !press.repeat;
    const bool ctrl = press.ctrl && !press.altGr;
    const bool alt = press.alt && !press.altGr;
    if (auto text = ownKeyText(press, ctrl, alt)) {
        action.keyTexts.push_back(std::move(*text));
        action.typedTextIsNoKey = true;
        return action;
    }
    action.typedTextIsNoKey = ctrl || alt;
    if (!action.typedTextIsNoKey) action.keyTexts = typedKeyTexts(press.text);
    return action;
}

std::vector<std::string> typedKeyTexts(std::string_view utf8) {
    std::vector<std::string> keyTexts;
    for (const char code : toCp437(utf8)) keyTexts.emplace_back(1, code);
    return keyTexts;
}

}  // namespace morvik
