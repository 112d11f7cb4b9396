/*
 * Keeps a plain pointer to the run's star account. Nothing is owned here, so an account must
 * unregister before it is destroyed.
 */
#include "kit/star_account.h"

#include "engine/core/run_state.h"

namespace bramblet {

namespace {
struct Registered {
  StarAccount* account = nullptr;
};
}  // namespace

StarAccount* StarAccount::Current() { return engine::RunState<Registered>().account; }

void StarAccount::Register(StarAccount* account) { engine::RunState<Registered>().account = account; }

void StarAccount::Unregister(StarAccount* account) {
  Registered& r = engine::RunState<Registered>();
  // The comparison lets an older account leave late without removing a newer one that has
  // registered since.
  if (r.account == account) r.account = nullptr;
}

}  // namespace bramblet
