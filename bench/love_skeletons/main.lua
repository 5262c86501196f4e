-- The counterpart of bench/skeletons.cpp: 200 copies of the scene's skeleton (hero.json, hero.atlas
-- and hero.png, written by bench_skeletons --write_skeleton=<folder>) posed by poser.lua on the same
-- schedule: each a frame (1/30 s) on every frame, or changed to its other animation with a 0.5 s
-- mix; first posed alone for the time given, then posed and drawn through one SpriteBatch a frame.
-- Prints frames and skeletons per second.
-- Run: love bench/love_skeletons <folder> [seconds]
local json = require("json")
local poser = require("poser")

local folder = arg[2] or "."
local seconds = tonumber(arg[3]) or 4
local instances, columns, switchPeriod, mix, scale = 200, 20, 60, 0.5, 0.5
local names = {"walk", "run"}

local skeleton, page, batch, transform, copies
local frame, frames, started = 0, 0, 0

local function read(name)
    local file = assert(io.open(folder .. "/" .. name, "rb"))
    local text = file:read("*a")
    file:close()
    return text
end

-- The regions of the one page, each with its quad.
local function readAtlas(text, width, height)
    local regions, current = {}, nil
    for line in text:gmatch("[^\n]+") do
        local key, a, b = line:match("^%s+(%a+):%s*(-?%d+),%s*(-?%d+)")
        if not line:match("^%s") and not line:match(":") and not line:match("%.png$") then
            current = {name = line}
            regions[line] = current
        elseif current and key == "xy" then
            current.x, current.y = tonumber(a), tonumber(b)
        elseif current and key == "size" then
            current.width, current.height = tonumber(a), tonumber(b)
            current.quad = love.graphics.newQuad(current.x, current.y, current.width, current.height, width, height)
        end
    end
    return regions
end

local function newCopies()
    local list = {}
    for i = 0, instances - 1 do
        local pose = poser.newPose(skeleton, {["walk>run"] = mix, ["run>walk"] = mix})
        local c = {pose = pose, animation = i % 2 + 1}
        poser.setAnimation(pose, names[c.animation])
        poser.update(pose, (i % 18) / 30)
        pose.x, pose.y = 24 + 48 * (i % columns), 52 + 54 * math.floor(i / columns)
        list[i + 1] = c
    end
    return list
end

-- One frame of the schedule, as the runner's benchmark runs it.
local function pose(frame)
    for i, c in ipairs(copies) do
        if (frame + (i - 1) * 7) % switchPeriod == 0 then
            c.animation = 3 - c.animation
            poser.setAnimation(c.pose, names[c.animation])
        else
            poser.update(c.pose, 1 / 30)
        end
        poser.apply(c.pose, scale, 0)
    end
end

local function report(what, count, elapsed)
    print(string.format("love skeletons %s: %d frames in %.2f s = %.1f frames/s = %.0f skeletons/s", what, count,
        elapsed, count / elapsed, count * instances / elapsed))
end

function love.load()
    page = love.graphics.newImage(love.image.newImageData(love.filesystem.newFileData(read("hero.png"), "hero.png")))
    page:setFilter("linear", "linear")
    skeleton = poser.load(json.decode(read("hero.json")), readAtlas(read("hero.atlas"), page:getDimensions()))
    batch = love.graphics.newSpriteBatch(page, instances * #skeleton.slots, "stream")
    transform = love.math.newTransform()

    copies = newCopies()
    local count, begun = 0, love.timer.getTime()
    while love.timer.getTime() - begun < seconds do
        count = count + 1
        pose(count)
    end
    report("posed alone", count, love.timer.getTime() - begun)

    copies = newCopies()
    started = love.timer.getTime()
end

function love.draw()
    love.graphics.clear(0, 0, 0, 1)
    frame = frame + 1
    pose(frame)
    batch:clear()
    for _, c in ipairs(copies) do poser.draw(c.pose, batch, transform) end
    love.graphics.draw(batch)
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        report("posed and drawn", frames, elapsed)
        love.event.quit()
    end
end
