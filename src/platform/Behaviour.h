#pragma once
// Base of every controller and scripted component.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace posy {

class BoxCollider;
class Engine;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Lifecycle, called by the engine (see Engine.h for the frame order).
    virtual void awake() {}
    virtual void start() {}
    // The base update does nothing: the engine notes that and calls it no more.
    virtual void update(float /*dt*/) { plainUpdate_ = true; }
    virtual void onDestroy() {}
    virtual void onTriggerEnter(BoxCollider& /*other*/) {}

    bool isActiveAndEnabled() const;

    // Game seconds from now until update() next has something to do, for a loop that sleeps while
    // nothing is due: 0 (the default) when it works every frame, kNever when it only answers input
    // (a key it reads), or the time until the change it counts towards shows. An update called
    // before that moment changes nothing that shows and only takes its dt.
    virtual double updateDueIn() const { return 0.0; }

    // Named delayed calls, addressed and cancelled by name.
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    void invokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;
    bool isInvoking() const;

    // Routines; the id can stop one routine.
    int startRoutine(Routine routine);
    void stopRoutine(int id);
    void stopAllRoutines();
    int routineCount() const;

private:
    friend class Engine;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool plainUpdate_ = false;
    unsigned long long order_ = 0;  // creation order
};

}  // namespace posy
