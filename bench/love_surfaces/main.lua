-- 1,000 canvas switches a frame over 8 canvases of 128x128, each setCanvas(c), one 16x16 filled
-- rectangle, setCanvas(); then the canvases drawn to the window. Prints switches per second after a
-- few seconds per case (with the rectangle, then the switches alone). Run: love bench/love_surfaces [s]
local seconds = tonumber(arg[2]) or 4
local cases = {true, false}
local canvases, current, frame, frames, started = {}, 1, 0, 0, 0

function love.load()
    for i = 1, 8 do canvases[i] = love.graphics.newCanvas(128, 128) end
    started = love.timer.getTime()
end

function love.draw()
    local drawing = cases[current]
    love.graphics.clear(0, 0, 0, 1)
    for i = 0, 999 do
        love.graphics.setCanvas(canvases[i % 8 + 1])
        if drawing then love.graphics.rectangle("fill", (i * 7 + frame) % 112, (i * 13) % 112, 16, 16) end
        love.graphics.setCanvas()
    end
    for i = 1, 8 do love.graphics.draw(canvases[i], (i - 1) * 128, 0) end
    frame, frames = frame + 1, frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love switches%s: %d frames in %.2f s = %.0f switches/s, %.2f us a pair",
            drawing and " with a rectangle" or " alone", frames, elapsed, 1000 * frames / elapsed,
            elapsed * 1e6 / (1000 * frames)))
        current, frames = current + 1, 0
        started = love.timer.getTime()
        if current > #cases then love.event.quit() end
    end
end
