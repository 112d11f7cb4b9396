/*
 * Turns typed calls into calls by method name, packing the arguments in order as HostValues. The
 * host is looked up anew on each call and not kept here, so a wrapper installed around it takes
 * effect from the next call on.
 */
#include "kit/host_bridge.h"

#include "engine/host/host_bridge.h"

namespace bramblet {

using engine::Host;
using engine::HostValue;

std::string HostActivity::GetPackChannel() { return Host::Current().CallString("GetPackChannel"); }

void HostActivity::DoExit() { Host::Current().Call("DoExit", {}); }

void HostActivity::GoPrivacy() { Host::Current().Call("GoPrivacy", {}); }

void HostActivity::GoRate() { Host::Current().Call("GoRate", {HostValue{1}}); }

void HostActivity::GoLLK(const std::string& packageName) { Host::Current().Call("GoLLK", {HostValue{packageName}}); }

// Both overloads send the same method name; the host can tell them apart by the number of
// arguments.
void HostActivity::GoLLK(const std::string& id, const std::string& name) {
  Host::Current().Call("GoLLK", {HostValue{id}, HostValue{name}});
}

void HostActivity::GoGlimmo() { Host::Current().Call("GoGlimmo", {HostValue{1}}); }

void HostActivity::PlayCartoon() { Host::Current().Call("PlayCartoon", {HostValue{1}}); }

void HostActivity::SendNotification(const std::string& delaySeconds, const std::string& message, int id) {
  Host::Current().Call("SendNotification", {HostValue{delaySeconds}, HostValue{message}, HostValue{id}});
}

void HostActivity::CancelNotification(int id) { Host::Current().Call("CancelNotification", {HostValue{id}}); }

void HostActivity::RunOnUiThread(const std::function<void()>& task) {
  Host::Current().Call("runOnUiThread", {});
  // An empty std::function would throw when called, so it is skipped after the host has been told.
  if (task) task();
}

}  // namespace bramblet
