-- The particle scene of bench/particles.cpp in LOVE's ParticleSystem, stepped by 1/60 s a frame:
-- 400 particles a step (24,000 a second) from a 20 x 20 area at the centre, a life of 60 steps,
-- a 64 x 64 disc scaled 0.25, speed 2-4 pixels a step (120-240 a second) in every direction,
-- gravity 0.1 a step squared (360 a second squared) downward, a two-colour fade with alpha 1 to 0,
-- additive. Prints particles per second for ParticleSystem:update alone and for update plus draw
-- presented. Run: love bench/love_particles [seconds]
local seconds = tonumber(arg[2]) or 4
local system, started, frames, updateTime, particles
local step = 1 / 60

local function disc()
    local data = love.image.newImageData(64, 64)
    data:mapPixel(function(x, y)
        local dx, dy = x - 31.5, y - 31.5
        local inside = math.max(0, math.min(1, 30.5 - math.sqrt(dx * dx + dy * dy)))
        return 1, 1, 1, inside
    end)
    return love.graphics.newImage(data)
end

function love.load()
    system = love.graphics.newParticleSystem(disc(), 30000)
    system:setPosition(480, 270)
    system:setEmissionArea("uniform", 10, 10)
    system:setEmissionRate(400 * 60)
    system:setParticleLifetime(1, 1)
    system:setSpeed(120, 240)
    system:setSpread(2 * math.pi)
    system:setLinearAcceleration(0, 360, 0, 360)
    system:setSizes(0.25)
    system:setColors(1, 0.63, 0.25, 1, 0.13, 0.25, 1, 0)
    for _ = 1, 120 do system:update(step) end
    started, frames, updateTime, particles = love.timer.getTime(), 0, 0, 0
end

function love.draw()
    love.graphics.clear(0, 0, 0, 1)
    local before = love.timer.getTime()
    system:update(step)
    updateTime = updateTime + love.timer.getTime() - before
    love.graphics.setBlendMode("add")
    love.graphics.draw(system)
    love.graphics.setBlendMode("alpha")
    particles = particles + system:getCount()
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love particles: %d live, %d frames in %.2f s = %.0f particles/s (update plus draw)",
            system:getCount(), frames, elapsed, particles / elapsed))
        print(string.format("love particles: ParticleSystem:update %.1f us a step = %.0f particles/s (update alone)",
            updateTime / frames * 1e6, particles / updateTime))
        love.event.quit()
    end
end
