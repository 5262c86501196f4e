-- Draws N copies of one 32x32 alpha-blended image per frame, moved every frame, for a few seconds
-- per case, and prints sprites per second. Beside the plain scene: the sprites turned and tinted,
-- from a 32x32 quad of a 256x256 page (a colour of eight, alpha 0.8, about their centre); the plain
-- scene drawn into a 960x540 canvas that is drawn to the window; and a 4-frame animation of discs
-- side by side on a page, each sprite with its own frame, angle and scale, the odd ones right of the
-- window (bench/SpriteScene.h's animated scene); and the plain scene under a pass-through shader.
-- Run: love bench/love [seconds]
local cases = {
    {"animated", 10000, 32},
    {"plain", 10000, 32}, {"plain", 20000, 4},
    {"shader", 10000, 32}, {"shader", 20000, 4},
    {"rotated", 10000, 32}, {"rotated", 20000, 4},
    {"canvas", 10000, 32}, {"canvas", 20000, 4},
}
local colours = {0xFFFFFF, 0xFF4040, 0x40FF40, 0x4040FF, 0xFFFF40, 0x40FFFF, 0xFF40FF, 0xFFA040}
local seconds = tonumber(arg[2]) or 4
local image, page, quad, canvas, current, frame, started, frames
local animationPage, animationQuads = nil, {}
local animationColours = {0xFFA040, 0x40FFA0, 0xA040FF, 0xFFFF40}

local scene = require("scene")
local disc, scenePage = scene.disc, scene.page

local function softDisc()
    local data = love.image.newImageData(32, 32)
    data:mapPixel(disc)
    return love.graphics.newImage(data)
end

-- Transparent, with the four discs side by side at (0, 160), disc k in colour k.
local function animationImage()
    local data = love.image.newImageData(256, 256)
    data:mapPixel(function(x, y)
        if y < 160 or y >= 192 or x >= 128 then return 0, 0, 0, 0 end
        local c = animationColours[math.floor(x / 32) + 1]
        local _, _, _, a = disc(x % 32, y - 160)
        return math.floor(c / 65536) / 255, math.floor(c / 256) % 256 / 255, c % 256 / 255, a
    end)
    return love.graphics.newImage(data)
end

local function animated(n)
    for i = 0, n - 1 do
        local x = (i * 37 + frame * 3) % (960 - 32) + 16
        local y = (i * 53 + frame * 2) % (540 - 32) + 16
        if i % 2 == 1 then x = x + 960 + 100 end
        local k = (i + math.floor(frame / 4)) % 4
        local scale = 0.5 + ((i * 13 + frame) % 100) / 100
        local angle = -((i * 7 + frame * 2) % 360) * math.pi / 180
        love.graphics.draw(animationPage, animationQuads[k + 1], x, y, angle, scale, scale, 16, 16)
    end
end

local function plain(n, size)
    local scale = size / 32
    for i = 0, n - 1 do
        local x = (i * 37 + frame * 3) % (960 - size)
        local y = (i * 53 + frame * 2) % (540 - size)
        love.graphics.draw(image, x, y, 0, scale, scale)
    end
end

local function rotated(n, size)
    local scale, half = size / 32, size / 2
    for i = 0, n - 1 do
        local x = (i * 37 + frame * 3) % (960 - size)
        local y = (i * 53 + frame * 2) % (540 - size)
        local c = colours[i % 8 + 1]
        love.graphics.setColor(math.floor(c / 65536) / 255, math.floor(c / 256) % 256 / 255, c % 256 / 255, 0.8)
        local angle = -((i * 7 + frame * 2) % 360) * math.pi / 180
        love.graphics.draw(page, quad, x + half, y + half, angle, scale, scale, 16, 16)
    end
    love.graphics.setColor(1, 1, 1, 1)
end

local function throughCanvas(n, size)
    love.graphics.setCanvas(canvas)
    love.graphics.clear(0, 0, 0, 1)
    plain(n, size)
    love.graphics.setCanvas()
    love.graphics.draw(canvas, 0, 0)
end

local passThrough
local function underShader(n, size)
    love.graphics.setShader(passThrough)
    plain(n, size)
    love.graphics.setShader()
end

local draws = {plain = plain, shader = underShader, rotated = rotated, canvas = throughCanvas, animated = animated}

function love.load()
    image = softDisc()
    image:setFilter("linear", "linear")
    page = scenePage()
    page:setFilter("linear", "linear")
    quad = love.graphics.newQuad(64, 96, 32, 32, 256, 256)
    canvas = love.graphics.newCanvas(960, 540)
    passThrough = love.graphics.newShader([[
        vec4 effect(vec4 colour, Image tex, vec2 uv, vec2 screen) { return Texel(tex, uv) * colour; }
    ]])
    animationPage = animationImage()
    animationPage:setFilter("linear", "linear")
    for k = 0, 3 do animationQuads[k + 1] = love.graphics.newQuad(k * 32, 160, 32, 32, 256, 256) end
    current, frame, frames = 1, 0, 0
    started = love.timer.getTime()
end

function love.draw()
    local kind, n, size = cases[current][1], cases[current][2], cases[current][3]
    love.graphics.clear(0, 0, 0, 1)
    love.graphics.setBlendMode("alpha")
    draws[kind](n, size)
    frame = frame + 1
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love %s %dx%d: %d sprites x %d frames in %.2f s = %.0f sprites/s", kind, size, size, n,
            frames, elapsed, n * frames / elapsed))
        current, frames = current + 1, 0
        started = love.timer.getTime()
        if current > #cases then love.event.quit() end
    end
end
