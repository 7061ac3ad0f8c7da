#pragma once
// Stored settings held in memory only: the double for tests, the store of a run
// without a data folder, and the read cache of the on-disk store.
#include <map>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace orrin {

class MemoryPrefs : public Prefs {
public:
    int getInt(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    bool hasKey(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    void flush() override {}
    std::vector<Entry> entries() const override;

    // Stores the entry; false when the key already held the same type and value.
    bool put(const Entry& entry);
    // The stored entry of `key`, or null.
    const Entry* find(const std::string& key) const;
    bool empty() const { return values_.empty(); }

    static Entry intEntry(const std::string& key, int value) { return {key, false, value, 0.0f}; }
    static Entry floatEntry(const std::string& key, float value) { return {key, true, 0, value}; }

private:
    std::map<std::string, Entry> values_;
};

}  // namespace orrin
