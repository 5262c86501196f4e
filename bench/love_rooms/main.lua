-- The rooms of bench/game_rooms.cpp in LOVE: each room's draw list, as bench_game_rooms --dump=FOLDER
-- wrote it (GameRoomDump.h: one line a tile or sprite, deepest first), drawn every frame from the
-- same texture pages through love.graphics.draw with a quad of the page, for a few seconds a room.
-- Prints frames per second and the draws per second. Run: love bench/love_rooms FOLDER [seconds]
local folder = arg[2] or "dump"
local seconds = tonumber(arg[3]) or 4
local rooms = {"WorldMap", "FullestLevel"}
local pages, lists, current, started, frames = {}, {}, 1, 0, 0

local function readFile(path)
    local file = assert(io.open(path, "rb"))
    local bytes = file:read("*a")
    file:close()
    return bytes
end

local function page(index)
    if not pages[index] then
        local data = love.filesystem.newFileData(readFile(folder .. "/page" .. index .. ".png"), "page.png")
        pages[index] = love.graphics.newImage(data)
        pages[index]:setFilter("linear", "linear")
    end
    return pages[index]
end

-- One draw: the page, its quad, the place, the turn (radians, clockwise on screen), the scales, the
-- origin and the colour.
local function readList(name)
    local list = {}
    for line in readFile(folder .. "/" .. name .. ".txt"):gmatch("[^\n]+") do
        local f = {}
        for word in line:gmatch("%S+") do f[#f + 1] = tonumber(word) end
        local image = page(f[1])
        local w, h = image:getDimensions()
        local c = f[13]
        list[#list + 1] = {image = image, quad = love.graphics.newQuad(f[2], f[3], f[4], f[5], w, h),
            x = f[6], y = f[7], r = -f[8] * math.pi / 180, sx = f[9], sy = f[10], ox = f[11], oy = f[12],
            red = math.floor(c / 65536) / 255, green = math.floor(c / 256) % 256 / 255, blue = c % 256 / 255,
            alpha = f[14]}
    end
    return list
end

function love.load()
    for i, name in ipairs(rooms) do lists[i] = readList(name) end
    started = love.timer.getTime()
end

function love.draw()
    love.graphics.clear(0, 0, 0, 1)
    love.graphics.setBlendMode("alpha")
    local list = lists[current]
    for i = 1, #list do
        local d = list[i]
        love.graphics.setColor(d.red, d.green, d.blue, d.alpha)
        love.graphics.draw(d.image, d.quad, d.x, d.y, d.r, d.sx, d.sy, d.ox, d.oy)
    end
    love.graphics.setColor(1, 1, 1, 1)
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love rooms %s: %d draws x %d frames in %.2f s = %.2f ms a frame, %.0f draws/s",
            rooms[current], #list, frames, elapsed, elapsed * 1000 / frames, #list * frames / elapsed))
        current, frames = current + 1, 0
        started = love.timer.getTime()
        if current > #rooms then love.event.quit() end
    end
end
