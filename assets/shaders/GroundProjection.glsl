// The whole figure again, flattened onto the ground along the main light: a cheap shadow
// that follows every pose. The stencil lets each ground pixel darken once.
#ifdef VERTEX
uniform float _GroundHeight;
uniform float _Lift;
void main() {
    vec4 world = ObjectToWorld() * vec4(a_Position, 1.0);
    vec3 l = u_LightDirection;
    l.y = min(l.y, -0.1);  // a light near the horizon still casts a finite shadow
    float t = (world.y - _GroundHeight) / -l.y;
    vec3 flattened = world.xyz + l * t;
    flattened.y = _GroundHeight + _Lift;
    gl_Position = u_ViewProjection * vec4(flattened, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _ShadowColor;
void main() { o_Color = _ShadowColor; }
#endif
