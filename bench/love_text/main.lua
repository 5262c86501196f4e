-- The text scene of bench/text.cpp in LOVE: 2,000 strings of 24 characters a frame through
-- love.graphics.print in a font of the face, for a few seconds, in glyphs per second; then
-- Font:getWrap of a 2,000-character paragraph at 300 pixels, in wraps per second.
-- The runner's size 16 is in points at 96 dots an inch; LOVE's sizes are pixels, so the same glyphs
-- are LOVE's size 16 * 96 / 72 (its 16 draws glyphs of three quarters the height and width).
-- Run: love bench/love_text [seconds] [face file] [size in pixels]
local seconds = tonumber(arg[2]) or 4
local face = arg[3] or "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
local size = tonumber(arg[4]) or 16 * 96 / 72
local sentence = "The quick brown fox jumps over the lazy dog, 0123456789 times! "
local strings, font, frame, frames, started = {}, nil, 0, 0, 0

local function readFace(path)
    local file = assert(io.open(path, "rb"))
    local bytes = file:read("*a")
    file:close()
    return love.filesystem.newFileData(bytes, "face.ttf")
end

function love.load()
    font = love.graphics.newFont(readFace(face), size)
    local text = sentence .. sentence
    for i = 1, #sentence do strings[i] = text:sub(i, i + 23) end
    frame, frames = 0, 0
    started = love.timer.getTime()
end

local function wraps()
    local paragraph = ""
    while #paragraph < 2000 do paragraph = paragraph .. sentence end
    paragraph = paragraph:sub(1, 2000)
    local count, start = 0, love.timer.getTime()
    while love.timer.getTime() - start < seconds do
        font:getWrap(paragraph, 300)
        count = count + 1
    end
    local elapsed = love.timer.getTime() - start
    print(string.format("love wrap: %d paragraphs in %.2f s = %.0f wraps/s (%.1f us each)", count, elapsed,
        count / elapsed, elapsed / count * 1e6))
end

function love.draw()
    love.graphics.clear(0, 0, 0, 1)
    love.graphics.setFont(font)
    love.graphics.setColor(1, 1, 1, 1)
    for i = 0, 1999 do
        love.graphics.print(strings[i % #strings + 1], (i * 97 + frame * 3) % 760, (i * 31) % 520)
    end
    frame = frame + 1
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love print: %d glyphs x %d frames in %.2f s = %.0f glyphs/s", 2000 * 24, frames,
            elapsed, 2000 * 24 * frames / elapsed))
        wraps()
        love.event.quit()
    end
end
