-- The scrolling tilemap of bench/tilemaps.cpp in LOVE: a 256x256 map of 32x32 tiles from an 8x8
-- tileset, every visible cell drawn each frame through a SpriteBatch of Quads rebuilt each frame,
-- some cells animated (two frames), mirrored or turned a quarter. Prints tiles per second.
-- Run: love bench/love_tilemaps [seconds]
local seconds = tonumber(arg[2]) or 4
local kMap, kTile, kColumns = 256, 32, 8
local image, batch, quads, cells = nil, nil, {}, {}
local frame, frames, tiles, started = 0, 0, 0, 0

-- The cell pattern of the C++ scene: index 1..63, bit 28 mirror, bit 30 rotate; tiles 1..7 animate.
local function cellAt(c, r)
    local v = (c * 7 + r * 13) % 63 + 1
    local mirror = (c + r) % 5 == 0
    local rotate = (c * 3 + r) % 7 == 0
    return v, mirror, rotate
end

function love.load()
    local data = love.image.newImageData(kColumns * kTile, kColumns * kTile)
    data:mapPixel(function(x, y)
        local t = math.floor(x / kTile) + math.floor(y / kTile) * kColumns
        return (t * 37 % 256) / 255, (t * 91 % 256) / 255, (t * 53 % 256) / 255, 1
    end)
    image = love.graphics.newImage(data)
    image:setFilter("nearest", "nearest")
    for t = 0, kColumns * kColumns - 1 do
        quads[t] = love.graphics.newQuad((t % kColumns) * kTile, math.floor(t / kColumns) * kTile, kTile, kTile,
            kColumns * kTile, kColumns * kTile)
    end
    for r = 0, kMap - 1 do
        for c = 0, kMap - 1 do
            local v, m, ro = cellAt(c, r)
            cells[r * kMap + c] = {v, m, ro}
        end
    end
    batch = love.graphics.newSpriteBatch(image, 40 * 24, "stream")
    started = love.timer.getTime()
end

function love.draw()
    love.graphics.clear(0, 0, 0, 1)
    local sx = (frame * 3) % (kMap * kTile - 960)
    local sy = (frame * 2) % (kMap * kTile - 540)
    local c0, r0 = math.floor(sx / kTile), math.floor(sy / kTile)
    local c1, r1 = math.min(kMap, math.floor((sx + 960) / kTile) + 1), math.min(kMap, math.floor((sy + 540) / kTile) + 1)
    local animated = math.floor(frame / 8) % 2
    batch:clear()
    local n = 0
    for r = r0, r1 - 1 do
        for c = c0, c1 - 1 do
            local cell = cells[r * kMap + c]
            local t = cell[1]
            if t <= 7 then t = t + animated * 8 end
            local x, y = c * kTile - sx, r * kTile - sy
            local angle, scaleX = 0, 1
            if cell[2] then scaleX = -1 end
            if cell[3] then angle = math.pi / 2 end
            batch:add(quads[t % 64], x + kTile / 2, y + kTile / 2, angle, scaleX, 1, kTile / 2, kTile / 2)
            n = n + 1
        end
    end
    love.graphics.draw(batch)
    tiles = tiles + n
    frame = frame + 1
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love tilemap 960x540: %d tiles in %d frames in %.2f s = %.0f tiles/s", tiles, frames,
            elapsed, tiles / elapsed))
        love.event.quit()
    end
end
