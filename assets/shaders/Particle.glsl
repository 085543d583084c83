// Billboard particles: vertex colour (fading with age) times texture; `_Soft` rounds a plain
// white quad into a soft dot.
#ifdef VERTEX
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * ObjectToWorld() * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Soft;
in vec2 v_Uv;
in vec4 v_Color;
void main() {
    float r = length(v_Uv - 0.5) * 2.0;
    float disc = mix(1.0, clamp(1.0 - r, 0.0, 1.0), _Soft);
    vec4 c = texture(_MainTex, v_Uv) * v_Color * _Color;
    o_Color = vec4(c.rgb, c.a * disc);
}
#endif
