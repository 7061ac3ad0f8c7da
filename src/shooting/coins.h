#pragma once
// The hunt's one way to pay coins: the zone rewards of a followed shot and the kill
// reward go through here into the stored "Coins".
namespace orrin {

class Runtime;

// Adds `amount` to the stored balance, held within the range a stored integer takes.
void addCoins(Runtime& rt, int amount);

}  // namespace orrin
