-- The room of bench/room_instances.cpp in LOVE: 2,000 copies of a 32x32 soft disc (a quad of a
-- 256x256 page, origin at its centre), each moved every frame by its own speed (1 to 5 pixels) and
-- direction, wrapped back into the 960x540 window, and drawn straight to the window. Prints sprites
-- per second after a few seconds. Run: love bench/love_room [seconds]
local seconds = tonumber(arg[2]) or 4
local count = 2000
local page, quad, started, frames
local xs, ys, dxs, dys = {}, {}, {}, {}

local function disc(x, y)
    local dx, dy = 2 * x - 31, 2 * y - 31
    local d2, r2 = dx * dx + dy * dy, 32 * 32
    local a = d2 >= r2 and 0 or (255 - math.floor(255 * d2 / r2))
    return 0x40 / 255, 0xA0 / 255, 1, a / 255
end

-- Opaque grey with the disc at (64, 96), as bench/SpriteScene.h's page.
local function scenePage()
    local data = love.image.newImageData(256, 256)
    data:mapPixel(function(x, y)
        if x >= 64 and x < 96 and y >= 96 and y < 128 then return disc(x - 64, y - 96) end
        return 0x80 / 255, 0x80 / 255, 0x80 / 255, 1
    end)
    return love.graphics.newImage(data)
end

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
