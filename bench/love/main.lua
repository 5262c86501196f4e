-- Draws N copies of one 32x32 alpha-blended image per frame, moved every frame, for a few seconds
-- per case, and prints sprites per second. Run: love bench/love [seconds]
local cases = {{10000, 32}, {20000, 4}}
local seconds = tonumber(arg[2]) or 4
local image, current, frame, started, frames

local function softDisc()
    local data = love.image.newImageData(32, 32)
    data:mapPixel(function(x, y)
        local dx, dy = 2 * x - 31, 2 * y - 31
        local d2, r2 = dx * dx + dy * dy, 32 * 32
        local a = d2 >= r2 and 0 or (255 - math.floor(255 * d2 / r2))
        return 0x40 / 255, 0xA0 / 255, 1, a / 255
    end)
    return love.graphics.newImage(data)
end

function love.load()
    image = softDisc()
    image:setFilter("linear", "linear")
    current, frame, frames = 1, 0, 0
    started = love.timer.getTime()
end

function love.draw()
    local n, size = cases[current][1], cases[current][2]
    local scale = size / 32
    love.graphics.clear(0, 0, 0, 1)
    love.graphics.setBlendMode("alpha")
    for i = 0, n - 1 do
        local x = (i * 37 + frame * 3) % (960 - size)
        local y = (i * 53 + frame * 2) % (540 - size)
        love.graphics.draw(image, x, y, 0, scale, scale)
    end
    frame = frame + 1
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love %dx%d: %d sprites x %d frames in %.2f s = %.0f sprites/s", size, size, n, frames,
            elapsed, n * frames / elapsed))
        current, frames = current + 1, 0
        started = love.timer.getTime()
        if current > #cases then love.event.quit() end
    end
end
