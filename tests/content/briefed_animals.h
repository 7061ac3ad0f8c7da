#pragma once
// The animals a briefing sentence tells the player to hunt, read back from the
// sentence itself: species (as the level data names them) and how many.
#include <map>
#include <string>

#include "missions/briefing_texts.h"

namespace orrin::testing {

// The briefing's word for a species, as the level data names it ("Pigs" -> "Pig").
inline std::string speciesNamed(const std::string& word) {
    static const std::map<std::string, std::string> kAliases = {
        {"Pigs", "Pig"}, {"Elephants", "Elephant"}, {"Rhino", "Rhinoceros"}, {"Hippo", "Hippopotamus"}};
    const auto it = kAliases.find(word);
    return it == kAliases.end() ? word : it->second;
}

// "Hunt 2 Pigs, 1 Deer and 1 Boar With In 60 Seconds..." -> {Pig: 2, Deer: 1, Boar: 1};
// "Hunt 3 Deer that are showing on your map With In 150 ..." -> {Deer: 3}. Every
// number followed by a word other than "Seconds" counts that word's species.
inline std::map<std::string, int> briefedAnimals(const std::string& sentence) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    std::map<std::string, int> out;
    std::size_t i = 0;
    while (i < sentence.size()) {
        if (!isDigit(sentence[i])) {
            ++i;
            continue;
        }
        const std::size_t numberStart = i;
        while (i < sentence.size() && isDigit(sentence[i])) ++i;
        const int number = std::stoi(sentence.substr(numberStart, i - numberStart));
        while (i < sentence.size() && sentence[i] == ' ') ++i;
        const std::size_t wordStart = i;
        while (i < sentence.size() && isLetter(sentence[i])) ++i;
        const std::string word = sentence.substr(wordStart, i - wordStart);
        if (!word.empty() && word != "Seconds") out[speciesNamed(word)] += number;
    }
    return out;
}

inline std::map<std::string, int> briefedAnimals(int level, bool challenge, int kills, float time) {
    const auto sentence = briefing::sentence(level, challenge, kills, time);
    return sentence ? briefedAnimals(*sentence) : std::map<std::string, int>{};
}

}  // namespace orrin::testing
