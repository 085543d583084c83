// A dark soft patch under a player (the blob, or the longer night shadows of floodlights):
// the texture's alpha, or a round falloff when the texture is plain white.
#ifdef VERTEX
out vec2 v_Uv;
void main() {
    v_Uv = a_Uv;
    gl_Position = u_ViewProjection * ObjectToWorld() * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Stretch;
in vec2 v_Uv;
void main() {
    vec2 p = (v_Uv - 0.5) * 2.0;
    p.y /= max(_Stretch, 0.01);
    float falloff = clamp(1.0 - dot(p, p), 0.0, 1.0);
    float a = texture(_MainTex, v_Uv).a * falloff;
    o_Color = vec4(_Color.rgb, _Color.a * a);
}
#endif
