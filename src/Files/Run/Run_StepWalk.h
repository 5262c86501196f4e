// The walks of the step's event passes, shared by its phases.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_EventSeries.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Run/Run_StepServices.h"

// Visits the instances of the object's own list that are live for the pass, in order; stops when
// a record left the table.
template <typename Visit>
void Step_ForEachLiveInstanceOf(const CObject& object, uint64_t stamp, Visit&& visit) {
    const uint32_t generation = Object_TableGeneration();
    for (CInstance* instance = object.instances.First(); instance;) {
        CInstance* next = instance->objectNext;
        if (instance->IsLiveForPass(stamp)) {
            visit(instance);
            if (Object_TableGeneration() != generation) return;
        }
        instance = next;
    }
}

// Visits each object that handles the event, in list order. The list is looked up again for every
// object (an event may rebuild the lists).
template <typename Visit>
void Step_ForEachListedObject(int type, int subtype, Visit&& visit) {
    for (size_t i = 0;; ++i) {
        const std::span<const int32_t> list = Object_EventList(type, subtype);
        if (i >= list.size()) return;
        if (const CObject* object = Object_Get(list[i])) visit(*object);
    }
}

// Visits, for each object that handles the event, each instance of the object's own list that is
// live for the pass.
template <typename Visit>
void Step_ForEachListedInstance(int type, int subtype, uint64_t stamp, Visit&& visit) {
    Step_ForEachListedObject(type, subtype, [stamp, &visit](const CObject& object) {
        Step_ForEachLiveInstanceOf(object, stamp, visit);
    });
}

// The delivery of an event to the instances of one object's list: the handler is found once for
// the object, and again only when the objects' handlers changed.
class ListedDelivery {
public:
    ListedDelivery(const CObject& object, int type, int subtype)
        : object_(object), type_(type), subtype_(subtype), series_(type, subtype) {
        Find();
    }
    // PerformEventOwnObject on an instance of the object's list: through the handler found while
    // the instance is still bound to the object (an instance that changed object finds its own).
    [[gnu::always_inline]] void Deliver(CInstance* instance) {
        if (instance->object != &object_ || instance->objectIndex != object_.index) {
            series_.Leave();
            PerformEventOwnObject(instance, instance, type_, subtype_);
            return;
        }
        if (generation_ != Object_HandlerGeneration()) {
            series_.Leave();
            Find();
        }
        series_.Run(instance);
    }

private:
    // The series keeps its state from run to run: nothing else runs between them but the walk.
    void Find() {
        generation_ = Object_HandlerGeneration();
        series_.SetHandler(Event_FindHandler(&object_, type_, subtype_));
    }
    const CObject& object_;
    int type_;
    int subtype_;
    uint32_t generation_ = 0;
    ListedSeries series_;
};

// Delivers the event to each instance that Step_ForEachListedInstance visits and wants(instance)
// picks, as PerformEventOwnObject does.
template <typename Wants>
void Step_DeliverToListed(int type, int subtype, uint64_t stamp, Wants&& wants) {
    Step_ForEachListedObject(type, subtype, [type, subtype, stamp, &wants](const CObject& object) {
        ListedDelivery delivery(object, type, subtype);
        Step_ForEachLiveInstanceOf(object, stamp, [&delivery, &wants](CInstance* instance) {
            if (wants(instance)) delivery.Deliver(instance);
        });
    });
}

// Visits every instance of the current room's active list, destroyed ones too.
template <typename Visit>
void Step_ForEachActive(Visit&& visit) {
    if (const CRoom* room = Run_CurrentRoom()) room->active.ForEach(visit);
}

