-- The game-room scene in LOVE: vsync off, 960x540, nothing but graphics.
function love.conf(t)
    t.window.width = 960
    t.window.height = 540
    t.window.vsync = 0
    t.window.title = "love rooms"
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
