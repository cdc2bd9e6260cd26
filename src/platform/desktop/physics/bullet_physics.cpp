#include "platform/desktop/physics/bullet_physics.h"

#include <algorithm>
#include <unordered_map>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/desktop/physics/flat_body.h"

namespace piecemeal {
namespace {

using State = FlatBody::State;

constexpr float STEP_SECONDS = 1.0F / 120;
/// After a stall the simulation falls behind instead of stalling the next frame too.
constexpr float MAX_CATCH_UP_SECONDS = 0.25F;
/// In unit lengths per second squared.
constexpr float GRAVITY = 20;
/// The share of its own height that a body may rise or fall in a step: any faster and it would pass
/// through others.
constexpr float MAX_FALL_SHARE = 0.25F;
/// A body that has sunk into another by less than this share of the thinner one is landing, not
/// passing through.
constexpr float LANDING_SHARE = 0.3F;
/// A body this share of its height above its support has arrived.
constexpr float TOUCHING_SHARE = 0.01F;

/// Collects the bodies whose bounding boxes meet a query box.
struct BodyCollector : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* _proxy) override {
    void* body = static_cast<btCollisionObject*>(_proxy->m_clientObject)->getUserPointer();
    if (body != nullptr) found.push_back(static_cast<FlatBody*>(body));
    return true;
  }

  std::vector<FlatBody*> found;
};

void SortUpwards(std::vector<FlatBody*>& _bodies) {
  std::ranges::sort(_bodies,
                    [](const FlatBody* _a, const FlatBody* _b) { return _a->IsBelow(*_b); });
}

/// Few bodies move at a time, and Bullet turns to the heap when a pool runs out. Its own sizes
/// would have every new world clear megabytes.
btDefaultCollisionConstructionInfo SmallPools() {
  constexpr int CONTACTS = 128;
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = CONTACTS;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = CONTACTS;
  return pools;
}

/// Bullet's world with its floor, and the bodies in it.
///
/// Left to itself Bullet never puts two thousand thin, stacked boxes to sleep, and they creep and
/// sink. So a body at rest is static to Bullet, and only the few that fall or slide are simulated.
class World {
 public:
  explicit World(const PhysicsSettings& _settings)
      : unitLength(_settings.unitLength),
        floorLevel(_settings.floorLevel / unitLength),
        braking(_settings.braking / unitLength),
        floorShape(btVector3(0, 0, 1), floorLevel) {
    dynamics.setGravity(btVector3(0, 0, -GRAVITY));
    dynamics.setForceUpdateAllAabbs(false);
    // Overlaps are undone without adding speed, so nothing bounces.
    dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    dynamics.addRigidBody(&floor);
  }

  void Fix(Physics::BodyID _id, const BodyShape& _shape) {
    FlatBody& body = Create(_id, _shape);
    Enter(body, State::FIXED);
    WakeAbove(body, body.Bottom());
  }

  FlatBody& Lay(Physics::BodyID _id, const BodyShape& _shape) {
    FlatBody& body = Create(_id, _shape);
    float level = floorLevel;
    for (const FlatBody* other : Overlapping(body)) level = std::max(level, other->Top());
    body.SetBottom(level);
    Enter(body, State::RESTING);
    return body;
  }

  void Drop(Physics::BodyID _id, const BodyShape& _shape, glm::vec3 _velocity) {
    FlatBody& body = Create(_id, _shape);
    Enter(body, State::MOVING);
    body.Rigid().setLinearVelocity(btVector3(_velocity.x, _velocity.y, _velocity.z) / unitLength);
    KeepOnTop(body);
  }

  void Remove(Physics::BodyID _id) {
    FlatBody& body = *bodies.at(_id);
    WakeAbove(body, body.Top());
    dynamics.removeRigidBody(&body.Rigid());
    std::erase(moving, &body);
    bodies.erase(_id);
  }

  std::vector<Physics::Motion> Step(float _seconds) {
    if (moving.empty()) return {};
    const std::vector<FlatBody*> moved = moving;
    unspentSeconds = std::min(unspentSeconds + _seconds, MAX_CATCH_UP_SECONDS);
    for (; unspentSeconds >= STEP_SECONDS && !moving.empty(); unspentSeconds -= STEP_SECONDS)
      StepOnce();
    if (moving.empty()) unspentSeconds = 0;

    std::vector<Physics::Motion> motions;
    motions.reserve(moved.size());
    for (const FlatBody* body : moved) motions.push_back(body->Whereabouts());
    return motions;
  }

 private:
  FlatBody& Create(Physics::BodyID _id, const BodyShape& _shape) {
    return *(bodies[_id] = std::make_unique<FlatBody>(_id, _shape, unitLength));
  }

  /// Bullet files a body as static or dynamic when it is added, so a change of state adds it anew.
  void Enter(FlatBody& _body, State _state) {
    btRigidBody& rigid = _body.Rigid();
    if (rigid.isInWorld()) dynamics.removeRigidBody(&rigid);
    const bool moves = _state == State::MOVING;
    _body.state = _state;
    rigid.setMassProps(moves ? 1 : 0, btVector3(0, 0, 0));
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    dynamics.addRigidBody(&rigid);
    if (moves) moving.push_back(&_body);
  }

  /// The bodies over and under this one, from the floor upwards.
  std::vector<FlatBody*> Overlapping(FlatBody& _body) {
    btVector3 low;
    btVector3 high;
    _body.Rigid().getAabb(low, high);
    low.setZ(-BT_LARGE_FLOAT);
    high.setZ(BT_LARGE_FLOAT);
    BodyCollector collector;
    broadphase.aabbTest(low, high, collector);
    std::erase_if(collector.found, [&](const FlatBody* _other) {
      return _other == &_body || !_body.Overlaps(*_other);
    });
    SortUpwards(collector.found);
    return std::move(collector.found);
  }

  /// Sets in motion what rests over the body and reaches above `_level`, and whatever lies on that
  /// in turn.
  void WakeAbove(FlatBody& _body, float _level) {
    std::vector<std::pair<FlatBody*, float>> supports{{&_body, _level}};
    while (!supports.empty()) {
      const auto [support, level] = supports.back();
      supports.pop_back();
      for (FlatBody* other : Overlapping(*support)) {
        if (other->state != State::RESTING ||
            other->Top() <= level + other->Height() * LANDING_SHARE)
          continue;
        Enter(*other, State::MOVING);
        supports.emplace_back(other, other->Top());
      }
    }
  }

  /// Lifts a moving body out of whatever it is stuck in: between thin, level boxes Bullet cannot
  /// tell which belongs on top. Returns whether it now lies on something that is at rest.
  bool KeepOnTop(FlatBody& _body) {
    float level = std::max(_body.Bottom(), floorLevel);
    float support = floorLevel;
    bool overMovingBody = false;
    for (const FlatBody* other : Overlapping(_body)) {
      const float tolerance = std::min(_body.Height(), other->Height()) * LANDING_SHARE;
      if (other->awaitsTurn || other->Bottom() + tolerance >= level + _body.Height()) continue;
      level = std::max(level, other->Top());
      if (other->state == State::MOVING) {
        overMovingBody = true;
      } else {
        support = std::max(support, other->Top());
      }
    }
    const bool supported = !overMovingBody && level <= support + _body.Height() * TOUCHING_SHARE;
    _body.SetBottom(supported ? support : level);
    _body.awaitsTurn = false;
    return supported;
  }

  /// Friction would depend on what a body slides over, so every body is slowed by the same amount
  /// instead.
  void Brake(FlatBody& _body) const {
    const btVector3 velocity = _body.Rigid().getLinearVelocity();
    const float speed = std::hypot(velocity.x(), velocity.y());
    const float kept = speed > braking * STEP_SECONDS ? 1 - braking * STEP_SECONDS / speed : 0;
    const float maxFall = _body.Height() * MAX_FALL_SHARE / STEP_SECONDS;
    _body.Rigid().setLinearVelocity(btVector3(velocity.x() * kept, velocity.y() * kept,
                                              std::clamp(velocity.z(), -maxFall, maxFall)));
  }

  void StepOnce() {
    for (FlatBody* body : moving) Brake(*body);
    dynamics.stepSimulation(STEP_SECONDS, 0);
    for (FlatBody* body : moving) {
      body->ReadBottom();
      body->awaitsTurn = true;
    }

    // From the floor upwards, each making way only for those before it. Otherwise the bodies of a
    // heap would climb over each other for ever.
    SortUpwards(moving);
    for (FlatBody* body : moving) {
      const btVector3 velocity = body->Rigid().getLinearVelocity();
      if (KeepOnTop(*body) && velocity.x() == 0 && velocity.y() == 0) Enter(*body, State::RESTING);
    }
    std::erase_if(moving, [](const FlatBody* _body) { return _body->state != State::MOVING; });
  }

  float unitLength;
  float floorLevel;
  float braking;
  float unspentSeconds = 0;

  // Bullet's world touches its bodies when it is destroyed, so they are declared first.
  std::unordered_map<Physics::BodyID, std::unique_ptr<FlatBody>> bodies;
  std::vector<FlatBody*> moving;
  btStaticPlaneShape floorShape;
  btRigidBody floor{0, nullptr, &floorShape};

  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

class BulletPhysics final : public Physics {
 public:
  void Reset(const PhysicsSettings& _settings) override {
    world = std::make_unique<World>(_settings);
  }

  BodyID Fix(const BodyShape& _shape) override {
    world->Fix(++lastID, _shape);
    return lastID;
  }

  Motion Lay(const BodyShape& _shape) override {
    return world->Lay(++lastID, _shape).Whereabouts();
  }

  BodyID Drop(const BodyShape& _shape, glm::vec3 _velocity) override {
    world->Drop(++lastID, _shape, _velocity);
    return lastID;
  }

  void Remove(BodyID _body) override { world->Remove(_body); }

  std::vector<Motion> Step(float _seconds) override {
    return world ? world->Step(_seconds) : std::vector<Motion>();
  }

 private:
  std::unique_ptr<World> world;
  BodyID lastID = NO_BODY;
};

}  // namespace

std::unique_ptr<Physics> MakeBulletPhysics() { return std::make_unique<BulletPhysics>(); }

}  // namespace piecemeal
