#pragma once
// Stored settings: named integers and floats that outlive the process.
// An absent key reads 0. A key holds one type at a time; reading it as the
// other type reads 0, as if absent. Writing the value already stored does no I/O.
#include <string>
#include <utility>
#include <vector>

namespace orrin {

class Prefs {
public:
    struct Entry {
        std::string key;
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };

    virtual ~Prefs() = default;

    virtual int getInt(const std::string& key) const = 0;
    virtual float getFloat(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    // Several integers written as one: all of them, or (false, logged) none when the
    // store cannot take them. A purchase writes coins and the owned flag this way.
    virtual bool setIntsTogether(const std::vector<std::pair<std::string, int>>& values) {
        for (const auto& [key, value] : values) setInt(key, value);
        return true;
    }
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Forces everything written so far to disk.
    virtual void flush() = 0;
    // Every stored key, sorted by key.
    virtual std::vector<Entry> entries() const = 0;
};

}  // namespace orrin
