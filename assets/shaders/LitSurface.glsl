// The vertex stage of lit surfaces, and what it hands their fragment stage: texture
// coordinates (with _MainTex_ST), the world position and normal, the shadow-map coordinate.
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
in vec2 v_Uv;
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_ShadowCoord;
#endif
