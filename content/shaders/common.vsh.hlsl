// The shared vertex stage: the position through world-view-projection; colour, texture coordinate
// and the untransformed x, y (the fragment's coordinate) passed on.
float4x4 cv_Matrices[5];
struct VertexIn {
    float3 position : POSITION;
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};
struct VertexOut {
    float4 position : POSITION;
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
    float2 coord : TEXCOORD1;
};
VertexOut main(VertexIn input) {
    VertexOut output;
    output.position = mul(float4(input.position, 1.0), cv_Matrices[4]);
    output.colour = input.colour;
    output.uv = input.uv;
    output.coord = input.position.xy;
    return output;
}
