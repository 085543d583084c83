// Markers on the pitch: the texture tinted, drawn just above the ground it lies on.
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 v_Uv;
void main() {
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProjection * ObjectToWorld() * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Tint;
in vec2 v_Uv;
void main() { o_Color = texture(_MainTex, v_Uv) * _Tint; }
#endif
