// Two fans of soft light rays from above the top edge, swaying with time, mirrored left to right,
// fading to blue-green towards the bottom.
float2 iResolution;
float iGlobalTime;

float Fan(float2 source, float2 direction, float frequencyA, float frequencyB, float speed, float2 coord) {
    float2 toCoord = coord - source;
    float c = dot(normalize(toCoord), normalize(direction));
    float strength = saturate(sin(c * frequencyA + iGlobalTime * speed) + cos(c * frequencyB + iGlobalTime * speed));
    float falloff = clamp((iResolution.x - length(toCoord)) / iResolution.x, 0.5, 1.0);
    return strength * falloff;
}

float4 main(float4 colour : COLOR0, float2 uv : TEXCOORD0, float2 position : TEXCOORD1) : COLOR0 {
    float2 coord = float2(iResolution.x - position.x, position.y);
    float fan1 = Fan(float2(0.7, -0.4) * iResolution, float2(1.0, -0.116), 36.2214, 21.11349, 1.5, coord);
    float fan2 = Fan(float2(0.8, -0.6) * iResolution, float2(1.0, 0.241), 22.3991, 18.0234, 1.1, coord);
    float4 result = 0.5 * fan1 + 0.4 * fan2;
    float b = 1.0 - coord.y / iResolution.y;
    result.r *= 0.1 + 0.8 * b;
    result.g *= 0.3 + 0.6 * b;
    result.b *= 0.5 + 0.5 * b;
    return result;
}
