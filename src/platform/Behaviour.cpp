/*
 * Forwards a behaviour's delayed calls and routines to the one Engine, passing the behaviour as
 * owner so that the engine can find, count and stop them by it. Nothing is kept here, and the
 * forwarding calls need a living Engine, because instance() aborts without one.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/Node.h"

namespace posy {

Behaviour::~Behaviour() {
    // The engine's entries hold this pointer raw, so they must let go of it before the object is
    // gone. Once the Engine itself is gone there is nothing left to clear.
    if (Engine::exists()) {
        Engine& e = Engine::instance();
        e.stopRoutines(this);
        e.cancelInvoke(this, nullptr);
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled && node() && node()->activeInHierarchy(); }

void Behaviour::invoke(const std::string& name, float delay, std::function<void()> fn) {
    Engine::instance().addInvoke(this, name, delay, -1.f, std::move(fn));
}

void Behaviour::invokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn) {
    Engine::instance().addInvoke(this, name, delay, period, std::move(fn));
}

void Behaviour::cancelInvoke(const std::string& name) { Engine::instance().cancelInvoke(this, &name); }
void Behaviour::cancelInvoke() { Engine::instance().cancelInvoke(this, nullptr); }
bool Behaviour::isInvoking(const std::string& name) const { return Engine::instance().isInvoking(this, &name); }
bool Behaviour::isInvoking() const { return Engine::instance().isInvoking(this, nullptr); }

int Behaviour::startRoutine(Routine routine) { return Engine::instance().startRoutine(this, std::move(routine)); }
void Behaviour::stopRoutine(int id) { Engine::instance().stopRoutine(this, id); }
void Behaviour::stopAllRoutines() { Engine::instance().stopRoutines(this); }
int Behaviour::routineCount() const { return Engine::instance().routineCount(this); }

}  // namespace posy
