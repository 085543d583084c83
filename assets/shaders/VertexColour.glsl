// Vertex colours times texture and tint: lines, trails, the aim ribbon, sprites.
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * ObjectToWorld() * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_Uv;
in vec4 v_Color;
void main() { o_Color = texture(_MainTex, v_Uv) * v_Color * _Color; }
#endif
