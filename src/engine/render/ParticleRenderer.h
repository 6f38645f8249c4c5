// A particle effect: small sprites that fly from the object's origin and fade. It starts anew whenever it is switched
// on.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class ParticleRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    int burst = 0;       // Particles at the start.
    float rate = 10;     // Particles a second after that.
    float lifetime = 1;  // Seconds.
    float speed = 1;     // Of the fastest, in the object's units a second.
    float direction = 90;
    float spread = 360;  // The angle around `direction` in which they leave.
    Vec2 gravity{0};
    float startSize = 0.3f;
    float endSize = 0.3f;
    Color startColor = White;
    Color endColor{1, 1, 1, 0};

    std::size_t ParticleCount() const { return particles.size(); }

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnFrame() override;
    void Draw(Painter& painter) override;

private:
    struct Particle {
        Vec2 velocity;
        float age;
    };

    void Emit();

    std::vector<Particle> particles;
    float due = 0;  // The part of a particle that the rate has earned so far.
    int emitted = 0;
};

}  // namespace Engine
