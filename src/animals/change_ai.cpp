#include "animals/change_ai.h"

#include "animals/player_lookup.h"
#include "platform/navigation.h"
#include "platform/runtime.h"

namespace orrin {

void ChangeAi::start() { agent_ = getComponent<NavMeshAgent>(); }

void ChangeAi::update() {
    if (changed_) return;
    const GameObject* player = livePlayer(runtime(), Target);
    if (!player) return;
    if (Vec3::distance(transform().position(), player->transform().position()) >= max_followdistance) return;
    if (NavMeshAgent* agent = agent_.get()) agent->setEnabled(true);
    if (const GameObject* model = AggrasiveModel.get())
        runtime().instantiate(*model, transform().position(), transform().rotation(), gameObject().transform().parent());
    changed_ = true;  // the copy is made once, though the object lives to the end of the frame
    runtime().destroy(gameObject());
}

}  // namespace orrin
