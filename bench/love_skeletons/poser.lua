-- A skeleton poser in Lua with the runner's maths: bone keys as offsets from the setup pose (scale
-- as factors), keys found by a scan from the first, bezier curves solved by 24 bisections, angles
-- blended the short way, a track mixing out of its previous animation with the previous pose at
-- full weight under it, and world transforms as 2 x 2 matrices with y pointing down the screen.
local poser = {}

local rad = math.pi / 180
local sin, cos, fmod, floor, min = math.sin, math.cos, math.fmod, math.floor, math.min

local function bezier(p1, p2, t)
    local u = 1 - t
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t
end

local function ease(key, t)
    if key.curve == 1 then return t >= 1 and 1 or 0 end
    if key.curve == 0 then return t end
    local lo, hi = 0, 1
    for _ = 1, 24 do
        local mid = (lo + hi) / 2
        if bezier(key.cx1, key.cx2, mid) < t then lo = mid else hi = mid end
    end
    return bezier(key.cy1, key.cy2, (lo + hi) / 2)
end

local function blendAngle(from, to, alpha)
    local delta = fmod(to - from, 360)
    if delta > 180 then delta = delta - 360 end
    if delta < -180 then delta = delta + 360 end
    return from + delta * alpha
end

local function keyAt(keys, time)
    local found = 0
    for i = 1, #keys do
        if keys[i].time > time then break end
        found = i
    end
    return found
end

-- A timeline's values at a time: the key found and eased once for both channels.
local function values(line, time)
    local keys = line.keys
    local i = keyAt(keys, time)
    local k = keys[i > 0 and i or 1]
    local next = i > 0 and keys[i + 1]
    if not next then return k[1], k[2] end
    local span = next.time - k.time
    local t = span > 0 and ease(k, (time - k.time) / span) or 1
    if line.kind == "rotate" then return blendAngle(k[1], next[1], t) end
    return k[1] + (next[1] - k[1]) * t, k[2] + (next[2] - k[2]) * t
end

local function number(t, name, fallback)
    local v = t[name]
    return type(v) == "number" and v or fallback
end

-- The skeleton file (decoded JSON) over the atlas (regions by name with their quads).
function poser.load(data, regions)
    local bones, byName = {}, {}
    for i, b in ipairs(data.bones) do
        bones[i] = {parent = b.parent and byName[b.parent], x = number(b, "x", 0), y = number(b, "y", 0),
            rotation = number(b, "rotation", 0), scaleX = number(b, "scaleX", 1), scaleY = number(b, "scaleY", 1),
            shearX = number(b, "shearX", 0), shearY = number(b, "shearY", 0)}
        byName[b.name] = i
    end
    local skin = data.skins[1].attachments
    local slots = {}
    for i, s in ipairs(data.slots) do
        local a = skin[s.name][s.attachment]
        slots[i] = {bone = byName[s.bone], region = poser.region(a, regions[a.path or s.attachment]),
            r = 1, g = 1, b = 1, a = 1}
    end
    local animations = {}
    for name, a in pairs(data.animations) do
        local lines, duration = {}, 0
        for boneName, timelines in pairs(a.bones) do
            for kind, list in pairs(timelines) do
                local fallback = kind == "scale" and 1 or 0
                local keys = {}
                for k, key in ipairs(list) do
                    local c = key.curve
                    keys[k] = {time = number(key, "time", 0),
                        kind == "rotate" and number(key, "angle", 0) or number(key, "x", fallback), number(key, "y", fallback),
                        curve = type(c) == "number" and 2 or (c == "stepped" and 1 or 0),
                        cx1 = type(c) == "number" and c or 0, cy1 = number(key, "c2", 0),
                        cx2 = number(key, "c3", 1), cy2 = number(key, "c4", 1)}
                    duration = math.max(duration, keys[k].time)
                end
                lines[#lines + 1] = {kind = kind, bone = byName[boneName], keys = keys}
            end
        end
        animations[name] = {name = name, duration = duration, timelines = lines}
    end
    return {bones = bones, slots = slots, animations = animations}
end

-- A region attachment's corners 0 (bottom left), 1 (top left), 2 (top right) in its bone's y-up
-- frame, its quad and its size on the page.
function poser.region(a, region)
    local width, height = number(a, "width", 32), number(a, "height", 32)
    local sx, sy = number(a, "scaleX", 1), number(a, "scaleY", 1)
    local left, bottom = -width / 2 * sx, -height / 2 * sy
    local right, top = left + region.width * (width / region.width * sx), bottom + region.height * (height / region.height * sy)
    local c, s = cos(number(a, "rotation", 0) * rad), sin(number(a, "rotation", 0) * rad)
    local x, y = number(a, "x", 0), number(a, "y", 0)
    local corner = function(cx, cy) return cx * c - cy * s + x, cx * s + cy * c + y end
    local x0, y0 = corner(left, bottom)
    local x1, y1 = corner(left, top)
    local x2, y2 = corner(right, top)
    return {x0 = x0, y0 = y0, x1 = x1, y1 = y1, x2 = x2, y2 = y2, quad = region.quad, width = region.width,
        height = region.height}
end

function poser.newPose(skeleton, mixes)
    local bones = {}
    for i, b in ipairs(skeleton.bones) do
        bones[i] = {setup = b, parent = b.parent, x = b.x, y = b.y, rotation = b.rotation, scaleX = b.scaleX,
            scaleY = b.scaleY, shearX = b.shearX, shearY = b.shearY, a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0}
    end
    return {skeleton = skeleton, bones = bones, x = 0, y = 0, mixes = mixes, track = nil}
end

local function applyAnimation(animation, bones, time, alpha)
    if animation.duration > 0 then time = fmod(time, animation.duration) else time = 0 end
    for _, line in ipairs(animation.timelines) do
        local bone = bones[line.bone]
        local setup, kind = bone.setup, line.kind
        if time >= line.keys[1].time then
            local v1, v2 = values(line, time)
            if kind == "rotate" then
                bone.rotation = blendAngle(bone.rotation, setup.rotation + v1, alpha)
            elseif kind == "translate" then
                bone.x = bone.x + (setup.x + v1 - bone.x) * alpha
                bone.y = bone.y + (setup.y + v2 - bone.y) * alpha
            elseif kind == "scale" then
                bone.scaleX = bone.scaleX + (setup.scaleX * v1 - bone.scaleX) * alpha
                bone.scaleY = bone.scaleY + (setup.scaleY * v2 - bone.scaleY) * alpha
            elseif kind == "shear" then
                bone.shearX = bone.shearX + (setup.shearX + v1 - bone.shearX) * alpha
                bone.shearY = bone.shearY + (setup.shearY + v2 - bone.shearY) * alpha
            end
        end
    end
end

-- The animation on the track from its start, mixing out of the one before when a mix is set.
function poser.setAnimation(pose, name)
    local animation = pose.skeleton.animations[name]
    local previous, entry = pose.track, {animation = animation, time = 0, mixTime = 0, mixDuration = 0}
    if previous then
        entry.mixDuration = pose.mixes[previous.animation.name .. ">" .. name] or 0
        if entry.mixDuration > 0 then entry.from, entry.fromTime = previous.animation, previous.time end
    end
    pose.track = entry
end

function poser.update(pose, seconds)
    local entry = pose.track
    entry.time = entry.time + seconds
    if entry.from then
        entry.fromTime = entry.fromTime + seconds
        entry.mixTime = entry.mixTime + seconds
        if entry.mixTime >= entry.mixDuration then entry.from = nil end
    end
end

-- Poses from the setup pose, then places the root (scale, angle) and computes world transforms.
function poser.apply(pose, scale, angle)
    local bones = pose.bones
    for _, bone in ipairs(bones) do
        local s = bone.setup
        bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY = s.x, s.y, s.rotation, s.scaleX, s.scaleY
        bone.shearX, bone.shearY = s.shearX, s.shearY
    end
    local entry, alpha = pose.track, 1
    if entry.from then
        applyAnimation(entry.from, bones, entry.fromTime, 1)
        alpha = entry.mixDuration > 0 and min(entry.mixTime / entry.mixDuration, 1) or 1
    end
    applyAnimation(entry.animation, bones, entry.time, alpha)
    local root = bones[1]
    root.scaleX, root.scaleY, root.rotation = scale, scale, angle
    for _, bone in ipairs(bones) do
        local rx, ry = (bone.rotation + bone.shearX) * rad, (bone.rotation + 90 + bone.shearY) * rad
        local la, lb, lc, ld = cos(rx) * bone.scaleX, cos(ry) * bone.scaleY, sin(rx) * bone.scaleX, sin(ry) * bone.scaleY
        local parent = bone.parent and bones[bone.parent]
        if not parent then
            bone.a, bone.b, bone.c, bone.d = la, lb, -lc, -ld
            bone.worldX, bone.worldY = bone.x + pose.x, -bone.y + pose.y
        else
            local pa, pb, pc, pd = parent.a, parent.b, parent.c, parent.d
            bone.worldX = pa * bone.x + pb * bone.y + parent.worldX
            bone.worldY = pc * bone.x + pd * bone.y + parent.worldY
            bone.a, bone.b = pa * la + pb * lc, pa * lb + pb * ld
            bone.c, bone.d = pc * la + pd * lc, pc * lb + pd * ld
        end
    end
end

-- Every slot's region into the batch, placed by its bone: the quad's top left at corner 1, its
-- width along 1 -> 2 and its height along 1 -> 0.
function poser.draw(pose, batch, transform)
    local bones = pose.bones
    for _, slot in ipairs(pose.skeleton.slots) do
        local bone, r = bones[slot.bone], slot.region
        local a, b, c, d, wx, wy = bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY
        local x0, y0 = a * r.x0 + b * r.y0 + wx, c * r.x0 + d * r.y0 + wy
        local x1, y1 = a * r.x1 + b * r.y1 + wx, c * r.x1 + d * r.y1 + wy
        local x2, y2 = a * r.x2 + b * r.y2 + wx, c * r.x2 + d * r.y2 + wy
        transform:setMatrix((x2 - x1) / r.width, (x0 - x1) / r.height, 0, x1, (y2 - y1) / r.width,
            (y0 - y1) / r.height, 0, y1, 0, 0, 1, 0, 0, 0, 0, 1)
        batch:setColor(slot.r, slot.g, slot.b, slot.a)
        batch:add(r.quad, transform)
    end
end

return poser
