/*
 * Simulates particles whose whole state is a launch velocity and an age. OnFrame ages them, drops
 * the expired and then emits new ones by the rate, while Draw works out place, size and colour
 * from the age alone.
 */
#include "engine/render/ParticleRenderer.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/render/Painter.h"

namespace Engine {

void ParticleRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite)("burst", burst)("rate", rate)("lifetime", lifetime);
    fields("speed", speed)("direction", direction)("spread", spread)("gravity", gravity);
    fields("startSize", startSize)("endSize", endSize)("startColor", startColor)("endColor", endColor);
}

void ParticleRenderer::OnEnable() {
    particles.clear();
    due = 0;
    for (int i = 0; i < burst; ++i) Emit();
}

void ParticleRenderer::OnFrame() {
    for (Particle& particle : particles) particle.age += Time::Delta();
    std::erase_if(particles, [this](const Particle& particle) { return particle.age >= lifetime; });
    // What is left of `due` carries over: at a rate of 10 and frames of 0.04 s the third frame
    // brings it to 1.2, one particle leaves and 0.2 remains.
    for (due += rate * Time::Delta(); due >= 1; --due) Emit();
}

// Irrational steps scatter the particles evenly, and leave the game's random numbers alone.
void ParticleRenderer::Emit() {
    // In double, because a float would lose the digits of the fraction as `emitted` grows.
    const Vec2 scatter = glm::fract(glm::dvec2(0.7548776662, 0.5698402910) * static_cast<double>(++emitted));
    const float angle = glm::radians(direction + spread * (scatter.x - 0.5f));
    particles.push_back({Vec2(std::cos(angle), std::sin(angle)) * speed * Lerp(0.5f, 1.0f, scatter.y), 0});
}

void ParticleRenderer::Draw(Painter& painter) {
    for (const auto& [velocity, age] : particles) {
        // With a lifetime of 0, particles emitted after the erasing are still drawn, and count as
        // spent instead of dividing by zero.
        const float spent = lifetime > 0 ? age / lifetime : 1;
        const float size = Lerp(startSize, endSize, spent);
        // The path is v * t + g * t * t / 2, and half the size is taken off to centre the quad on
        // it.
        const Vec2 corner = (velocity + gravity * age * 0.5f) * age - size * 0.5f;
        painter.Quad({corner.x, corner.y, size, size}, sprite ? sprite->texture.get() : nullptr,
                     sprite ? sprite->rect : Rect{}, Lerp(startColor, endColor, spent));
    }
}

}  // namespace Engine
