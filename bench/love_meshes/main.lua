-- The counterparts of bench/vertex_buffers.cpp: 20,000 small textured triangles (60,000 vertices)
-- in a "static" Mesh drawn 10 times a frame, and the same vertices written every frame into a
-- "stream" Mesh by Mesh:setVertex in a Lua loop and drawn once. Prints frames per second.
-- Run: love bench/love_meshes [seconds]
local seconds = tonumber(arg[2]) or 4
local triangles, vertices = 20000, 60000
local cases = {"static", "stream"}
local current, frames, started = 1, 0, 0
local image, staticMesh, streamMesh

local dx, dy, us, vs = {0, 6, 0}, {0, 0, 6}, {0, 1, 0}, {0, 0, 1}
local function corner(i)
    local k, c = math.floor(i / 3), i % 3 + 1
    return (k * 37) % (960 - 8) + dx[c], (k * 53) % (540 - 8) + dy[c], us[c], vs[c]
end

local function fill(mesh)
    for i = 0, vertices - 1 do
        local x, y, u, v = corner(i)
        mesh:setVertex(i + 1, x, y, u, v, 1, 1, 1, 1)
    end
end

function love.load()
    local data = love.image.newImageData(32, 32)
    data:mapPixel(function(x, y) return 0.25, 0.6, 1, 1 end)
    image = love.graphics.newImage(data)
    staticMesh = love.graphics.newMesh(vertices, "triangles", "static")
    fill(staticMesh)
    staticMesh:setTexture(image)
    streamMesh = love.graphics.newMesh(vertices, "triangles", "stream")
    streamMesh:setTexture(image)
    started = love.timer.getTime()
end

function love.draw()
    love.graphics.clear(0, 0, 0, 1)
    if cases[current] == "static" then
        for _ = 1, 10 do love.graphics.draw(staticMesh) end
    else
        fill(streamMesh)
        love.graphics.draw(streamMesh)
    end
    frames = frames + 1
    local elapsed = love.timer.getTime() - started
    if elapsed >= seconds then
        print(string.format("love %s mesh: %d frames in %.2f s = %.1f frames/s (%d triangles a draw)", cases[current],
            frames, elapsed, frames / elapsed, triangles))
        current, frames = current + 1, 0
        started = love.timer.getTime()
        if current > #cases then love.event.quit() end
    end
end
