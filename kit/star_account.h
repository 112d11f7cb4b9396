#pragma once
// StarAccount: the car wash's star total as the shell sees it. The car wash owns the stars (its
// game data stores them in its own scrambled form); the home hub's daily reward pays into them
// without knowing the game. The car wash's star service registers itself here for the run.

namespace bramblet {

class StarAccount {
 public:
  virtual ~StarAccount() = default;
  // The star total now.
  virtual int Stars() const = 0;
  // Adds stars and writes the new total into the settings store without saving it: the caller
  // writes its own keys beside it and saves once, so the payment and what it pays for reach the
  // disk together or not at all.
  virtual void DepositWithoutSaving(int stars) = 0;

  // The registered account of this run, or null (a scene without the car wash's services).
  static StarAccount* Current();
  // Registers `account` (null: none). Unregister only when it is still the registered one.
  static void Register(StarAccount* account);
  static void Unregister(StarAccount* account);
};

}  // namespace bramblet
