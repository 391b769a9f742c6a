/*
 * Turns settings entries into key bindings. resolveBindings() applies the entries in order over
 * the defaults, then undoes written entries until no two actions share a key. resolvePauseKeys()
 * checks against the finished bindings, so it has to run second. A refused entry becomes a line in
 * problems, not an error, and the action or the pause still gets keys to fall back on where its
 * defaults allow.
 */
#include "platform/rules/key_bindings.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace platform {

// An empty list is fine: the first pass finds no comma and returns no names.
std::vector<std::string> splitKeyNames(std::string_view list) {
    std::vector<std::string> names;
    while (true) {
        const auto comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
            name.remove_prefix(1);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.remove_suffix(1);
        if (!name.empty()) names.emplace_back(name);
        if (comma == list.npos) return names;
        list.remove_prefix(comma + 1);
    }
}

namespace {

// The action that has `key`; -1 when none.
int actionWithKey(const KeyBindings& actions, int key) {
    for (int action = 0; action < gameActionCount; ++action) {
        const auto& keys = actions[action];
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return action;
    }
    return -1;
}

}  // namespace

std::vector<int> resolvePauseKeys(const std::vector<BindingEntry>& entries,
                                  const KeyNameResolver& resolve, const std::vector<int>& defaults,
                                  const KeyBindings& actions, std::vector<std::string>& problems) {
    std::vector<int> keys;
    // Filtered before the entry is looked at, because a refused entry falls back on this list too.
    // It ends up empty when actions have taken each of the default keys.
    for (int key : defaults) {
        if (actionWithKey(actions, key) < 0) keys.push_back(key);
    }
    // The search runs from the back, and just the last pause entry counts: if it is bad, an
    // earlier good one is not tried, unlike for the actions.
    const auto entry =
        std::find_if(entries.rbegin(), entries.rend(),
                     [](const BindingEntry& entry) { return entry.action == pauseAction; });
    if (entry == entries.rend()) return keys;
    std::vector<int> written;
    std::string why;
    for (const std::string& name : splitKeyNames(entry->keyNames)) {
        const int key = resolve(name);
        if (key == 0) {
            why = "no key is called \"" + name + "\"";
        } else if (key < 0) {
            why = "\"" + name + "\" is kept for fullscreen or pause";
        } else if (const int action = actionWithKey(actions, key); action >= 0) {
            why = "\"" + name + "\" is bound to " + gameActions()[action].name + " too";
        } else {
            written.push_back(key);
        }
        if (!why.empty()) break;
    }
    // A list such as ", ," gets here with neither a key nor a reason.
    if (why.empty() && written.empty()) why = "no key named";
    if (why.empty()) return written;
    problems.push_back(entry->label + ": " + why + "; pause keeps its default keys");
    return keys;
}

KeyBindings resolveBindings(const std::vector<BindingEntry>& entries,
                            const KeyNameResolver& resolve, const KeyBindings& defaults,
                            std::vector<std::string>& problems) {
    KeyBindings bindings = defaults;
    // The entry that set each action, so that a clash can name it and undo it.
    std::array<std::optional<size_t>, gameActionCount> writtenBy;
    // Kept in step with the keys, so that a key's place finds the name the player wrote for it.
    std::array<std::vector<std::string>, gameActionCount> writtenNames;  // as bindings[]
    // The wording depends on writtenBy, so that must be up to date before the call.
    const auto refuse = [&](const BindingEntry& entry, const std::string& why) {
        const int action = entry.action;
        problems.push_back(entry.label + ": " + why + "; " + gameActions()[action].name +
                           (writtenBy[action] ? " keeps the keys of its earlier entry"
                                              : " keeps its default keys"));
    };
    for (size_t e = 0; e < entries.size(); ++e) {
        const BindingEntry& entry = entries[e];
        // Pause entries carry pauseAction, which equals gameActionCount, and are skipped here;
        // resolvePauseKeys() reads them.
        if (entry.action < 0 || entry.action >= gameActionCount) continue;
        std::vector<int> keys;
        std::vector<std::string> names;
        std::string why;
        for (const std::string& name : splitKeyNames(entry.keyNames)) {
            const int key = resolve(name);
            if (key == 0) {
                why = "no key is called \"" + name + "\"";
            } else if (key < 0) {
                why = "\"" + name + "\" is kept for fullscreen or pause";
            } else if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                // A key named twice is kept once, and its second name is dropped with it so that
                // both lists keep the same places.
                keys.push_back(key);
                names.push_back(name);
            }
            if (!why.empty()) break;
        }
        if (why.empty() && keys.empty()) why = "no key named";
        if (!why.empty()) {
            // As for any setting, a bad line leaves what the lines before it set.
            refuse(entry, why);
            continue;
        }
        // The whole list is replaced, not added to: "Up" after "W, K" leaves Up alone.
        bindings[entry.action] = std::move(keys);
        writtenNames[entry.action] = std::move(names);
        writtenBy[entry.action] = e;
    }
    // Defaults never share a key, so every clash has a written side, and each round puts
    // one back: this ends.
    while (true) {
        // Each round settles one clash and searches afresh, since restored defaults can clash in
        // turn. With up bound to Down and down bound to Left, down clashes with left's default and
        // goes back to Down; the next round then finds up sharing Down and puts up back as well.
        std::optional<int> givesWay;
        int other = 0;
        size_t sharedAt = 0;  // the shared key's place in the giving-way action's keys
        for (int a = 0; a < gameActionCount && !givesWay; ++a) {
            for (int b = a + 1; b < gameActionCount && !givesWay; ++b) {
                for (size_t i = 0; i < bindings[a].size(); ++i) {
                    const auto& keysOfB = bindings[b];
                    const auto atB = std::find(keysOfB.begin(), keysOfB.end(), bindings[a][i]);
                    if (atB == keysOfB.end()) continue;
                    // The later written entry gives way; a default never does.
                    const bool bLater =
                        writtenBy[b] && (!writtenBy[a] || *writtenBy[b] > *writtenBy[a]);
                    // If entry 0 binds up to W and entry 1 binds left to W, left gives way. If
                    // just up was written and left has the key by default, up does.
                    givesWay = bLater ? b : a;
                    other = bLater ? a : b;
                    sharedAt = bLater ? static_cast<size_t>(atB - keysOfB.begin()) : i;
                    break;
                }
            }
        }
        if (!givesWay) return bindings;
        const BindingEntry& entry = entries[*writtenBy[*givesWay]];
        // Cleared before refuse(), so that the message speaks of the default keys. Those are what
        // the action gets here, even if an earlier entry of its own was good.
        writtenBy[*givesWay].reset();
        refuse(entry, "\"" + writtenNames[*givesWay][sharedAt] + "\" is bound to " +
                          gameActions()[other].name + " too");
        bindings[*givesWay] = defaults[*givesWay];
    }
}

// Sets game keys to 1 but never clears one, so calls for the keyboard, each pad and the taps add
// up in one array. The caller has to zero it beforehand.
void setActionKeys(const KeyBindings& bindings, const std::function<bool(int key)>& pressed,
                   std::uint8_t keys[256]) {
    for (int action = 0; action < gameActionCount; ++action) {
        for (int key : bindings[action]) {
            if (key > 0 && pressed(key)) keys[gameActions()[action].scanCode] = 1;
        }
    }
}

}  // namespace platform
