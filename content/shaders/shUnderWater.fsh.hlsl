// The picture shimmers sideways and up and down by up to 0.00125 of its size.
float3 iResolution;
float iGlobalTime;
sampler2D texWater;
float4 main(float4 colour : COLOR0, float2 uv : TEXCOORD0, float2 coord : TEXCOORD1) : COLOR0 {
    float t = 3.0 * iGlobalTime;
    float2 at = float2(coord.x / iResolution.x + 0.00125 * sin(t + 6.126 * coord.y),
                       coord.y / iResolution.y + 0.00125 * sin(t + 6.126 * coord.x));
    return tex2D(texWater, at);
}
