-- The room of bench/room_instances.cpp in LOVE: 2,000 copies of a 32x32 soft disc (a quad of a
-- 256x256 page, origin at its centre), each moved every frame by its own speed (1 to 5 pixels) and
-- direction, wrapped back into the 960x540 window, and drawn straight to the window. Prints sprites
-- per second after a few seconds. Run: love bench/love_room [seconds]
local seconds = tonumber(arg[2]) or 4
local count = 2000
local page, quad, started, frames
local xs, ys, dxs, dys = {}, {}, {}, {}

-- The scene's page is the sprite benchmark's (bench/love/scene.lua; run from the project's root).
package.path = "bench/love/?.lua;" .. package.path
local scenePage = require("scene").page

function love.load()
    page = scenePage()
    page:setFilter("linear", "linear")
    quad = love.graphics.newQuad(64, 96, 32, 32, 256, 256)
    for i = 0, count - 1 do
        xs[i] = (i * 37) % (960 - 32)
        ys[i] = (i * 53) % (540 - 32)
        local speed, direction = 1 + i % 5, ((i * 37) % 360) * math.pi / 180
        dxs[i], dys[i] = speed * math.cos(direction), -speed * math.sin(direction)
    end
    started, frames = love.timer.getTime(), 0
end

local function wrapped(v, side)
    if v < 0 then return v + side elseif v >= side then return v - side end
    return v
end

function love.draw()
    love.graphics.clear(0, 0, 0, 1)
    love.graphics.setBlendMode("alpha")
    for i = 0, count - 1 do
        local x, y = wrapped(xs[i] + dxs[i], 960), wrapped(ys[i] + dys[i], 540)
        xs[i], ys[i] = x, y
        love.graphics.draw(page, quad, x, y, 0, 1, 1, 16, 16)
    end
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love room: %d sprites x %d frames in %.2f s = %.0f sprites/s", count, frames, elapsed,
            count * frames / elapsed))
        love.event.quit()
    end
end
