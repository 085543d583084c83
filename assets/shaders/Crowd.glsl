// The crowd: an atlas of 32 rows (animation frames, chosen by _MainTex_ST's offset) and
// 8 columns, two per excitement level. A seat's vertex colour picks its variant (red) and its
// side (green: 1 home, 0 away). The shown level blends from _StateFrom to _StateTo by _Timer.
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 v_UvFrom;
out vec2 v_UvTo;
out vec3 v_Normal;
out float v_Home;
out vec4 v_ShadowCoord;
uniform float _StateFrom;
uniform float _StateTo;
void main() {
    mat4 m = ObjectToWorld();
    vec4 world = m * vec4(a_Position, 1.0);
    float variant = floor(a_Color.r * 1.999);
    // One cell is 1/8 of the width and 1/32 of the height; the crowd animates the row offset
    // (_MainTex_ST.w) and leaves the scale at 1.
    const vec2 kCell = vec2(0.125, 0.03125);
    vec2 cell = a_Uv * kCell * _MainTex_ST.xy + vec2(0.0, _MainTex_ST.w);
    v_UvFrom = cell + vec2((floor(_StateFrom + 0.5) * 2.0 + variant) * kCell.x, 0.0);
    v_UvTo = cell + vec2((floor(_StateTo + 0.5) * 2.0 + variant) * kCell.x, 0.0);
    v_Normal = WorldNormal(m);
    v_Home = a_Color.g;
    v_ShadowCoord = u_ShadowMatrix * world;
    gl_Position = u_ViewProjection * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Timer;
uniform vec4 _HomeColour;
uniform vec4 _AwayColour;
in vec2 v_UvFrom;
in vec2 v_UvTo;
in vec3 v_Normal;
in float v_Home;
in vec4 v_ShadowCoord;
void main() {
    vec4 c = mix(texture(_MainTex, v_UvFrom), texture(_MainTex, v_UvTo), clamp(_Timer, 0.0, 1.0));
    if (c.a < 0.5) discard;
    vec3 team = mix(_AwayColour.rgb, _HomeColour.rgb, step(0.5, v_Home));
    // The atlas is grey where shirts are: team colours paint it.
    vec3 albedo = c.rgb * team;
    o_Color = vec4(albedo * Lighting(v_Normal, Shadow(v_ShadowCoord)), 1.0);
}
#endif
