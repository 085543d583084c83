// The pitch: its texture, mowing stripes across the length every _StripeWidth metres, light
// and shadow.
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 v_Uv;
out vec3 v_World;
out vec3 v_Normal;
out vec4 v_ShadowCoord;
void main() {
    mat4 m = ObjectToWorld();
    vec4 world = m * vec4(a_Position, 1.0);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_World = world.xyz;
    v_Normal = WorldNormal(m);
    v_ShadowCoord = u_ShadowMatrix * world;
    gl_Position = u_ViewProjection * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _StripeColor;
uniform float _StripeWidth;
in vec2 v_Uv;
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_ShadowCoord;
void main() {
    vec4 albedo = texture(_MainTex, v_Uv) * _Color;
    float stripe = mod(floor(v_World.x / max(_StripeWidth, 0.01)), 2.0);
    albedo.rgb *= mix(vec3(1.0), _StripeColor.rgb, stripe);
    o_Color = vec4(albedo.rgb * Lighting(v_Normal, Shadow(v_ShadowCoord)), 1.0);
}
#endif
