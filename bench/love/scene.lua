-- The sprite scene's pictures, as bench/SpriteScene.h paints them, shared by the LOVE programs:
-- a soft 32x32 disc and the 256x256 page that holds it.
local scene = {}

-- The disc's colour at (x, y) of its 32x32 square: light blue, opaque at the centre, clear at the rim.
function scene.disc(x, y)
    local dx, dy = 2 * x - 31, 2 * y - 31
    local d2, r2 = dx * dx + dy * dy, 32 * 32
    local a = d2 >= r2 and 0 or (255 - math.floor(255 * d2 / r2))
    return 0x40 / 255, 0xA0 / 255, 1, a / 255
end

-- Opaque grey with the disc at (64, 96).
function scene.page()
    local data = love.image.newImageData(256, 256)
    data:mapPixel(function(x, y)
        if x >= 64 and x < 96 and y >= 96 and y < 128 then return scene.disc(x - 64, y - 96) end
        return 0x80 / 255, 0x80 / 255, 0x80 / 255, 1
    end)
    return love.graphics.newImage(data)
end

return scene
