// The phy_ variables over the instance's body: positions and velocities in pixels (per second, or
// per step for the speeds) through the current world's scale, angles in degrees, and the contact
// being raised.
#include <cmath>

#include "Files/Code/Code_Instance.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Library.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
using enum PhysicsVariable;

// Metres per pixel: metres are divided by it and pixels multiplied by it. Without a current world
// it is 1, so values pass through unscaled.
float Scale() {
    const CPhysicsWorld* world = Physics_CurrentWorld();
    return world ? world->scale : 1.0f;
}

// Pixels per step from metres per second.
double PerStep(float metresPerSecond) {
    // With a scale of 0.1 and 60 steps per second, 6 metres per second is 60 pixels per second, or
    // 1 pixel per step.
    return static_cast<double>(metresPerSecond / Scale()) / Step_GameSpeed();
}

// The caller must have made sure that there is a current world. The result is written only when
// the point or normal exists; otherwise false is returned and out stays as it was.
bool Contact(PhysicsVariable variable, const CInstance* instance, int arrayIndex, ScriptValue* out) {
    const CPhysicsWorld& world = *Physics_CurrentWorld();
    if (variable == kCollisionPoints) {
        Result_Real(out, world.GetCollisionPointCount(instance));
        return true;
    }
    // The variable used without an index means the first element.
    const int index = arrayIndex == kNoIndex ? 0 : arrayIndex;
    float x = 0;
    float y = 0;
    const bool found = variable == kCollisionX || variable == kCollisionY
                           ? world.GetCollisionPoint(instance, index, x, y)
                           : world.GetCollisionNormal(instance, index, x, y);
    if (found) Result_Real(out, variable == kCollisionX || variable == kColNormalX ? x : y);
    return found;
}

double Read(PhysicsVariable variable, const CPhysicsObject& object) {
    const b2Body& body = *object.body;
    const float scale = Scale();
    switch (variable) {
    case kRotation: return Physics_RadToDeg(body.GetAngle());
    case kPositionX: return body.GetPosition().x / scale;
    case kPositionY: return body.GetPosition().y / scale;
    case kAngularVelocity: return Physics_RadToDeg(body.GetAngularVelocity());
    case kLinearVelocityX: return body.GetLinearVelocity().x / scale;
    case kLinearVelocityY: return body.GetLinearVelocity().y / scale;
    case kSpeedX: return PerStep(body.GetLinearVelocity().x);
    case kSpeedY: return PerStep(body.GetLinearVelocity().y);
    case kAngularDamping: return body.GetAngularDamping();
    case kLinearDamping: return body.GetLinearDamping();
    case kBullet: return body.IsBullet();
    case kFixedRotation: return body.IsFixedRotation();
    case kActive: return body.IsEnabled();
    case kMass: return body.GetMass();
    case kInertia: return body.GetInertia();
    case kComX: return body.GetWorldCenter().x / scale;
    case kComY: return body.GetWorldCenter().y / scale;
    // The length of the per-step velocity: 3 across and 4 down give 5.
    case kSpeed: {
        const float sx = static_cast<float>(PerStep(body.GetLinearVelocity().x));
        const float sy = static_cast<float>(PerStep(body.GetLinearVelocity().y));
        return std::sqrt(sx * sx + sy * sy);
    }
    case kDynamic: return body.GetType() == b2_dynamicBody;
    case kKinematic: return body.GetType() == b2_kinematicBody;
    // This asks the object and not the body, so that a static body answers with its own flag.
    case kSleeping: return !object.IsAwake();
    // The previous position is kept in metres and converted with the scale at the time of reading.
    case kPositionXPrevious: return object.previousX / scale;
    case kPositionYPrevious: return object.previousY / scale;
    default: return 0;
    }
}
} // namespace

bool Physics_GetVariable(PhysicsVariable variable, CInstance* instance, int arrayIndex, ScriptValue* out) {
    switch (variable) {
    // Contact values come from the world, so they are answered before the body is looked up and
    // the instance needs none. Without a current world the read fails.
    case kCollisionPoints:
    case kCollisionX:
    case kCollisionY:
    case kColNormalX:
    case kColNormalY: return Physics_CurrentWorld() && Contact(variable, instance, arrayIndex, out);
    default: break;
    }
    const CPhysicsObject* object = instance ? instance->physicsBody : nullptr;
    if (!object || !object->body) return false;
    Result_Real(out, Read(variable, *object));
    return true;
}

bool Physics_SetVariable(PhysicsVariable variable, CInstance* instance, double number) {
    CPhysicsObject* object = instance ? instance->physicsBody : nullptr;
    if (!object || !object->body) return false;
    b2Body& body = *object->body;
    const float value = static_cast<float>(number);
    const float scale = Scale();
    // The setters take both axes at once. The current values are read here so that writing one
    // axis passes the other back unchanged.
    const b2Vec2 position = body.GetPosition();
    const b2Vec2 velocity = body.GetLinearVelocity();
    // The reverse of PerStep: 1 pixel per step at a scale of 0.1 and 60 steps per second gives 6
    // metres per second.
    const float perStep = static_cast<float>(number * scale * Step_GameSpeed());
    switch (variable) {
    case kRotation: object->SetRotation(value); break;
    case kPositionX: object->SetPosition(value * scale, position.y); break;
    case kPositionY: object->SetPosition(position.x, value * scale); break;
    case kAngularVelocity: object->SetAngularVelocity(value); break;
    case kLinearVelocityX: object->SetLinearVelocity(value * scale, velocity.y); break;
    case kLinearVelocityY: object->SetLinearVelocity(velocity.x, value * scale); break;
    case kSpeedX: object->SetLinearVelocity(perStep, velocity.y); break;
    case kSpeedY: object->SetLinearVelocity(velocity.x, perStep); break;
    case kAngularDamping: object->SetAngularDamping(value); break;
    case kLinearDamping: object->SetLinearDamping(value); break;
    // Numbers become flags above one half: 0.5 is false and 0.6 is true.
    case kBullet: body.SetBullet(number > 0.5); break;
    case kFixedRotation: object->SetFixedRotation(number > 0.5); break;
    case kActive: body.SetEnabled(number > 0.5); break;
    // Variables without a case, such as mass, speed and the previous position, are read-only and
    // give false.
    default: return false;
    }
    // True means that the variable can be written; a number refused by a setter's check still ends
    // here.
    return true;
}
