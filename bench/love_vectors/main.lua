-- The vector benchmark's scene (bench/VectorScene.h) as LOVE meshes: 40 discs of 150 triangles
-- each, every other one with a 256 x 1 gradient texture, drawn as one frame 200 times per frame
-- with changing placements, for a few seconds; prints fill triangles per second.
-- Run: love bench/love_vectors [seconds]
local seconds = tonumber(arg[2]) or 4
local shapes, segments, placements, radius, spacing = 40, 150, 200, 12, 30
local meshes, gradient, started, frames, frame = {}, nil, 0, 0, 0

local function disc(cx, cy, textured)
    local vertices = {}
    local function rim(k)
        local a = 2 * math.pi * k / segments
        local x, y = cx + radius * math.cos(a), cy + radius * math.sin(a)
        return {x, y, (x - cx + radius) / (2 * radius), 0, textured and 1 or 0.25, 1, textured and 1 or 0.25, 1}
    end
    for k = 0, segments - 1 do
        vertices[#vertices + 1] = {cx, cy, 0.5, 0, textured and 1 or 0.25, 1, textured and 1 or 0.25, 1}
        vertices[#vertices + 1] = rim(k)
        vertices[#vertices + 1] = rim((k + 1) % segments)
    end
    local mesh = love.graphics.newMesh(vertices, "triangles", "static")
    if textured then mesh:setTexture(gradient) end
    return mesh
end

function love.load()
    local data = love.image.newImageData(256, 1)
    data:mapPixel(function(x)
        local t = x / 255
        return (255 - 191 * t) / 255, 64 / 255, (64 + 191 * t) / 255, 1
    end)
    gradient = love.graphics.newImage(data)
    gradient:setFilter("linear", "linear")
    for i = 0, shapes - 1 do
        meshes[#meshes + 1] = disc(15 + spacing * (i % 8), 15 + spacing * math.floor(i / 8), i % 2 == 1)
    end
    started = love.timer.getTime()
end

function love.draw()
    for i = 0, placements - 1 do
        local x = (i * 97 + frame * 3) % 960
        local y = (i * 61 + frame * 2) % 540
        local angle = -math.rad((i * 13 + frame) % 360)
        love.graphics.push()
        love.graphics.translate(x, y)
        love.graphics.rotate(angle)
        love.graphics.translate(-120, -75)
        for _, mesh in ipairs(meshes) do love.graphics.draw(mesh) end
        love.graphics.pop()
    end
    frame = frame + 1
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        local triangles = shapes * segments * placements * frames
        print(string.format("love vectors: %d triangles x %d frames in %.2f s = %.0f triangles/s",
                            shapes * segments * placements, frames, elapsed, triangles / elapsed))
        love.event.quit()
    end
end
