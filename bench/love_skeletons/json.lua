-- A small JSON reader for the skeleton file: objects, arrays, strings (the common escapes), numbers,
-- true, false and null (read as nil). Errors name the position.
local json = {}

local escapes = {['"'] = '"', ['\\'] = '\\', ['/'] = '/', b = '\b', f = '\f', n = '\n', r = '\r', t = '\t'}

local function skip(text, at)
    return text:find("[^ \t\r\n]", at) or #text + 1
end

local value

local function fail(at, what)
    error(string.format("JSON: %s at %d", what, at), 0)
end

local function readString(text, at)
    local parts, from = {}, at + 1
    while true do
        local stop = text:find('["\\]', from)
        if not stop then fail(at, "an unterminated string") end
        parts[#parts + 1] = text:sub(from, stop - 1)
        if text:sub(stop, stop) == '"' then return table.concat(parts), stop + 1 end
        local e = text:sub(stop + 1, stop + 1)
        if not escapes[e] then fail(stop, "an escape not read here") end
        parts[#parts + 1] = escapes[e]
        from = stop + 2
    end
end

local function readList(text, at, close, item)
    at = skip(text, at + 1)
    if text:sub(at, at) == close then return at + 1 end
    while true do
        at = skip(text, item(at))
        local c = text:sub(at, at)
        if c == close then return at + 1 end
        if c ~= "," then fail(at, "a missing comma") end
        at = skip(text, at + 1)
    end
end

value = function(text, at)
    at = skip(text, at)
    local c = text:sub(at, at)
    if c == "{" then
        local object = {}
        local after = readList(text, at, "}", function(from)
            if text:sub(from, from) ~= '"' then fail(from, "a key that is not a string") end
            local key, next = readString(text, from)
            next = skip(text, next)
            if text:sub(next, next) ~= ":" then fail(next, "a missing colon") end
            local v
            v, next = value(text, next + 1)
            object[key] = v
            return next
        end)
        return object, after
    elseif c == "[" then
        local array = {}
        local after = readList(text, at, "]", function(from)
            local v, next = value(text, from)
            array[#array + 1] = v
            return next
        end)
        return array, after
    elseif c == '"' then
        return readString(text, at)
    end
    if text:sub(at, at + 3) == "true" then return true, at + 4 end
    if text:sub(at, at + 4) == "false" then return false, at + 5 end
    if text:sub(at, at + 3) == "null" then return nil, at + 4 end
    local number = text:match("^-?%d+%.?%d*[eE]?[-+]?%d*", at)
    if not number or number == "" then fail(at, "an unexpected character") end
    return tonumber(number), at + #number
end

function json.decode(text)
    local v = value(text, 1)
    return v
end

return json
