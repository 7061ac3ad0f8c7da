// The script's "animal" step: {"animal": "Lion", "distance": 20} puts the species'
// aggressive model that far in front of the player, facing it.
#include "animals/aggressive_models.h"
#include "app/script.h"
#include "app/usage_error.h"
#include "platform/json_text.h"

namespace orrin::app {

namespace {

using nlohmann::json;

// The species and distance are checked when the script is read, but the player and models are
// looked up only when the step runs, in the scene of that moment. It finishes on its first advance
// and takes no frame.
class AnimalStep : public ScriptStep {
public:
    AnimalStep(std::string species, float distance) : species_(std::move(species)), distance_(distance) {}
    bool advance(ScriptContext& ctx) override {
        const GameObject* player = ctx.rt.findWithTag("Player");
        if (!player) throw ScriptFailure("animal: no player is about (is the briefing still open?)");
        AggressiveModels* models = ctx.rt.findObjectOfType<AggressiveModels>();
        // A scene without AggressiveModels and a null from placeBefore end in the same failure.
        GameObject* placed = models ? models->placeBefore(species_, *player, distance_) : nullptr;
        if (!placed) throw ScriptFailure("animal: the scene has no aggressive " + species_);
        ctx.rt.log().write("placed " + placed->name());
        return true;
    }

private:
    std::string species_;
    float distance_;
};

}  // namespace

void addAnimalStep(StepRegistry& registry) {
    registry.add("animal", [](const json& step, const StepParseContext&) -> std::unique_ptr<ScriptStep> {
        allowOnlyKeys(step, {"animal", "distance"});
        const json& species = step.at("animal");
        if (!species.is_string() || species.get<std::string>().empty())
            throw UsageError("\"animal\" wants a species name such as \"Lion\", got " + json_text::shown(species));
        // Fetched as json, not as a number, so that a string reaches the check below and gets its
        // message instead of a type error from the library. Both limits, 0 and 500, are accepted.
        const json distance = step.value("distance", json(20));
        if (!distance.is_number() || distance.get<double>() < 0 || distance.get<double>() > 500)
            throw UsageError("\"distance\" wants units from 0 to 500, got " + json_text::shown(distance));
        return std::make_unique<AnimalStep>(species.get<std::string>(), distance.get<float>());
    });
}

}  // namespace orrin::app
