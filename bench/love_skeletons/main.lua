-- The skeleton benchmark's scene (bench/SkeletonScene.h) with a small Lua poser doing the same bone
-- maths and keys as the runner's: 200 instances of a 30-bone, 20-slot skeleton, each one frame
-- forward per frame at 30 frames a second, changing animation every 45 frames with a 0.25 s mix;
-- regions drawn through one SpriteBatch. Prints skeletons per second.
-- Run: love bench/love_skeletons [seconds] [draw|pose]
local seconds = tonumber(arg[2]) or 4
local mode = arg[3] or "draw"
local BONES, SLOTS, INSTANCES, SWITCH, RATE, MIX = 30, 20, 200, 45, 30, 0.25
local rad, cos, sin, floor = math.rad, math.cos, math.sin, math.floor

-- Setup pose and the two animations: per bone, keys {time, value} for rotation; the root's x too.
local setup, animations = {}, {}
for i = 0, BONES - 1 do
    setup[i] = {parent = i > 0 and floor((i - 1) / 2) or -1, x = i > 0 and 12 or 0, rotation = i > 0 and 15 * (i % 5 - 2) or 0}
end
local function animation(duration, peak, key)
    local a = {duration = duration, rotate = {}, translate = nil}
    for i = 0, BONES - 1 do a.rotate[i] = {{0, 0}, {key, peak(i)}, {duration, 0}} end
    return a
end
animations[1] = animation(1, function(i) return 20 * (i % 3 - 1) + 10 end, 0.5)
animations[1].translate = {{0, 0}, {0.5, 10}, {1, 0}}
animations[2] = animation(0.8, function(i) return 5 * (i % 4) - 15 end, 0.4)

local function value(keys, t)
    if t <= keys[1][1] then return keys[1][2] end
    for k = 2, #keys do
        local a, b = keys[k - 1], keys[k]
        if t < b[1] then return a[2] + (b[2] - a[2]) * (t - a[1]) / (b[1] - a[1]) end
    end
    return keys[#keys][2]
end

-- One instance: the track's animation and time, the one mixing out, and the bones' pose.
local function newInstance(i)
    local bones = {}
    for b = 0, BONES - 1 do bones[b] = {x = 0, y = 0, rotation = 0, a = 1, b = 0, c = 0, d = 1, wx = 0, wy = 0} end
    local x, y = 24 + (i % 20) * 48, 50 + floor(i / 20) * 52
    return {current = i % 2 + 1, time = 0, from = nil, fromTime = 0, mix = 0, frame = i % SWITCH, x = x, y = y, bones = bones}
end

local function apply(inst, anim, t, alpha)
    t = t % anim.duration
    for b = 0, BONES - 1 do
        local bone, s = inst.bones[b], setup[b]
        local r = s.rotation + value(anim.rotate[b], t) - bone.rotation
        r = r - (floor(r / 360 + 0.5)) * 360
        bone.rotation = bone.rotation + r * alpha
    end
    if anim.translate then
        local root = inst.bones[0]
        root.x = root.x + (value(anim.translate, t) - root.x) * alpha
    end
end

local function pose(inst)
    inst.frame = inst.frame + 1
    if inst.frame % SWITCH == 0 then
        inst.from, inst.fromTime, inst.mix = inst.current, inst.time, 0
        inst.current, inst.time = floor(inst.frame / SWITCH) % 2 + 1, 0
    else
        local dt = 1 / RATE
        inst.time = inst.time + dt
        if inst.from then
            inst.fromTime, inst.mix = inst.fromTime + dt, inst.mix + dt
            if inst.mix >= MIX then inst.from = nil end
        end
    end
    for b = 0, BONES - 1 do
        local bone, s = inst.bones[b], setup[b]
        bone.x, bone.y, bone.rotation = s.x, 0, s.rotation
    end
    local alpha = 1
    if inst.from then
        apply(inst, animations[inst.from], inst.fromTime, 1)
        alpha = inst.mix / MIX
    end
    apply(inst, animations[inst.current], inst.time, alpha)
    -- World transforms, y down, the root scaled by a half.
    for b = 0, BONES - 1 do
        local bone = inst.bones[b]
        local r = rad(bone.rotation)
        local la, lb, lc, ld = cos(r), -sin(r), sin(r), cos(r)
        if b == 0 then
            bone.a, bone.b, bone.c, bone.d = la * 0.5, lb * 0.5, -lc * 0.5, -ld * 0.5
            bone.wx, bone.wy = bone.x * 0.5 + inst.x, -bone.y * 0.5 + inst.y
        else
            local p = inst.bones[setup[b].parent]
            bone.wx = p.a * bone.x + p.b * bone.y + p.wx
            bone.wy = p.c * bone.x + p.d * bone.y + p.wy
            bone.a, bone.b = p.a * la + p.b * lc, p.a * lb + p.b * ld
            bone.c, bone.d = p.c * la + p.d * lc, p.c * lb + p.d * ld
        end
    end
end

local instances, page, quads, batch, transform = {}, nil, {}, nil, nil
local started, frames

function love.load()
    for i = 0, INSTANCES - 1 do instances[i] = newInstance(i) end
    local data = love.image.newImageData(128, 64)
    data:mapPixel(function(x, y)
        local k = floor(y / 16) * 8 + floor(x / 16)
        return (40 + k * 10) / 255, (200 - k * 7) / 255, 160 / 255, 1
    end)
    page = love.graphics.newImage(data)
    for k = 0, SLOTS - 1 do quads[k] = love.graphics.newQuad(k % 8 * 16, floor(k / 8) * 16, 16, 16, 128, 64) end
    batch = love.graphics.newSpriteBatch(page, INSTANCES * SLOTS, "stream")
    transform = love.math.newTransform()
    started, frames = love.timer.getTime(), 0
end

-- The region of slot k (16 x 16, 6 along its bone, y up in the bone's frame) through the bone.
local function addRegion(bone, k)
    local a, b, c, d = bone.a, bone.b, bone.c, bone.d
    transform:setMatrix(a, -b, 0, a * -2 + b * 8 + bone.wx, c, -d, 0, c * -2 + d * 8 + bone.wy, 0, 0, 1, 0, 0, 0, 0, 1)
    batch:add(quads[k], transform)
end

local function finish(what)
    -- Frames drawn and presented: posing and drawing together.
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love skeletons (%s): %d skeletons x %d frames in %.2f s = %.0f skeletons/s",
                            what, INSTANCES, frames, elapsed, INSTANCES * frames / elapsed))
        love.event.quit()
    end
end

-- Posing alone runs outside the frame loop: nothing is presented.
local function poseAlone()
    local start, rounds = love.timer.getTime(), 0
    repeat
        for i = 0, INSTANCES - 1 do pose(instances[i]) end
        rounds = rounds + 1
    until love.timer.getTime() - start >= seconds
    local elapsed = love.timer.getTime() - start
    print(string.format("love skeletons (posed): %d skeletons x %d rounds in %.2f s = %.0f skeletons/s",
                        INSTANCES, rounds, elapsed, INSTANCES * rounds / elapsed))
    love.event.quit()
end

function love.update()
    if mode == "pose" then poseAlone() end
end

function love.draw()
    if mode == "pose" then return end
    batch:clear()
    for i = 0, INSTANCES - 1 do
        local inst = instances[i]
        pose(inst)
        for k = 0, SLOTS - 1 do addRegion(inst.bones[k + 10], k) end
    end
    love.graphics.draw(batch)
    finish("posed and drawn")
end
