/*
 * Holds preferences in a keyed container, with no file access in this code. Both setters build a
 * typed entry and go through put(), which reports whether the stored value changed; both getters
 * go through find() and check the type.
 */
#include "platform/memory_prefs.h"

#include <bit>
#include <cstdint>

namespace orrin {

namespace {

// Floats compare by bit pattern, so a NaN equals itself and -0 differs from 0:
// "the same value" means the store would hold exactly the same thing.
bool sameValue(const Prefs::Entry& a, const Prefs::Entry& b) {
    // A change of type counts as a change, even from 1 to 1.0f.
    if (a.isFloat != b.isFloat) return false;
    if (a.isFloat) return std::bit_cast<std::uint32_t>(a.floatValue) == std::bit_cast<std::uint32_t>(b.floatValue);
    return a.intValue == b.intValue;
}

}  // namespace

int MemoryPrefs::getInt(const std::string& key) const {
    const Entry* e = find(key);
    // Types are not converted: after setting 2.5 as a float, getInt() returns 0, the same as for
    // an absent key.
    return e && !e->isFloat ? e->intValue : 0;
}

float MemoryPrefs::getFloat(const std::string& key) const {
    const Entry* e = find(key);
    return e && e->isFloat ? e->floatValue : 0.0f;
}

void MemoryPrefs::setInt(const std::string& key, int value) { put(intEntry(key, value)); }

void MemoryPrefs::setFloat(const std::string& key, float value) { put(floatEntry(key, value)); }

bool MemoryPrefs::hasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPrefs::deleteKey(const std::string& key) { values_.erase(key); }

void MemoryPrefs::deleteAll() { values_.clear(); }

std::vector<Prefs::Entry> MemoryPrefs::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) out.push_back(entry);
    return out;
}

bool MemoryPrefs::put(const Entry& entry) {
    // try_emplace leaves an existing entry untouched, so the old value is still there to compare.
    auto [it, inserted] = values_.try_emplace(entry.key, entry);
    if (inserted) return true;
    if (sameValue(it->second, entry)) return false;
    it->second = entry;
    return true;
}

const Prefs::Entry* MemoryPrefs::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace orrin
